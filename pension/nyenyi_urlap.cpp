#include "pension/nyenyi_urlap.h"

#include "payroll/reference/beratlstat.h"
#include "payroll/tabla.h"
#include "pension/evszabaly.h"
#include "pension/fajlkeszlet.h"
#include "platform/core/path.h"
#include "platform/core/wholefile.h"
#include "platform/table/fields.h"
#include "shell/filedialog.h"
#include "shell/helpers.h"

namespace vexo::pension {

namespace fs = std::filesystem;
using shell::Ikon;
using shell::text::trim;
using table::Cursor;
using table::OpenMode;

namespace {

bool egyszerusitett(const nyenyi::Dolgozo& d) { return trim(d.alkmin) == "96"; }

// The row of an activity code table whose trimmed code equals the code: its name, and the
// stored width of the names.
struct Tevekenyseg {
    std::optional<std::string> nev;
    int szel = 0;
};
Tevekenyseg tevekenyseg(const fs::path& tabla, const std::string& kod) {
    Tevekenyseg t;
    if (kod.empty() || !exists_nocase(tabla.string())) return t;
    auto c = Cursor::open(resolve_nocase(tabla.string()), OpenMode::ReadOnly);
    if (!c) return t;
    if (int i = c->field_index("megnev"); i >= 0) t.szel = c->schema().field(i).width;
    if (!c->go_top().ok()) return t;
    while (!c->eof()) {
        const table::Record r = c->record();
        if (table::trimmed_of(r, "teaor") == kod) {
            t.nev = payroll::text_of(r, "megnev");
            return t;
        }
        if (!c->skip().ok()) break;
    }
    return t;
}

// The street type's name of a code: nullopt when the table is missing, "" without such a code.
std::optional<std::string> kozterulet(const fs::path& mappa, const std::string& kod) {
    const fs::path p = mappa / "ktjelleg.dbf";
    if (!exists_nocase(p.string())) return std::nullopt;
    auto c = Cursor::open(resolve_nocase(p.string()), OpenMode::ReadOnly);
    if (!c || !c->go_top().ok()) return std::string();
    while (!c->eof()) {
        const table::Record r = c->record();
        Value v = payroll::field_of(r, "kod");
        std::string k = v.is_text() ? trim(v.text()) : v.is_numeric() ? v.as_decimal().round(0).to_string() : "";
        if (!kod.empty() && k == kod) return table::trimmed_of(r, "ktjelleg");
        if (!c->skip().ok()) break;
    }
    return std::string();
}

}  // namespace

Result<std::unique_ptr<NyenyiUrlap>> NyenyiUrlap::nyit(Fajta f, Kornyezet k) {
    std::unique_ptr<NyenyiUrlap> u(new NyenyiUrlap(f, std::move(k)));
    Kornyezet& e = u->k_;
    u->ev_ = e.g.ev;
    auto rek = ugyfel(e.mappa, e.g);
    if (!rek) return rek.error();
    u->ugyfel_ = nyenyi_ugyfel(*rek);
    u->vallalk_adoszam_ = rek->szoveg("adoszam");
    u->adoszam = shell::csakszam(u->ugyfel_.adoszam);
    const std::string tb = shell::csakszam(u->ugyfel_.tbtorzs);
    u->tbtorzs = tb.size() < 9 ? tb : std::string();
    auto alkalm = konyv_tabla(e.mappa, e.g, "alkalm.dbf", OpenMode::ReadOnly);
    if (!alkalm) return alkalm.error();
    auto ber = konyv_tabla(e.mappa, e.g, payroll::payroll_table(e.g.ev) + ".dbf", OpenMode::ReadOnly);
    if (!ber) return ber.error();
    // The list shows and ticks the employees; the export reads their months, so the form does
    // not hold them while it is open.
    pension::dolgozonkent(*alkalm, nullptr, nullptr, [&u](nyenyi::Dolgozo&& d) {
        u->d_.push_back(std::move(d));
        return true;
    });
    if (f == Fajta::Xml09 && trim(u->ugyfel_.adoszam).size() < 13)
        e.p.message(Ikon::Figyelmeztetes, "Hibás adat",
                    "Az adószám hossza nem megfelelő! Kérjük az ügyfél törzsben az adószámot kötőjelekkel együtt "
                    "rögzítse (pl.: 12345678-2-10), különben nem fogja tudni beimportálni az adatokat a NYENYI "
                    "programba!");
    u->mindet_kijelol();
    return u;
}

void NyenyiUrlap::mindet_kijelol() {
    for (size_t i = 0; i < d_.size(); ++i) jelol(i, f_ == Fajta::Szoveg04 || !egyszerusitett(d_[i]));
}

void NyenyiUrlap::mindet_torol() { kij_.torol(); }

std::string NyenyiUrlap::munkaltato_kijelzes() const {
    return trim(ugyfel_.nev) + (ugyfel_.egyeni() ? " (egyéni váll.)" : "");
}

nyenyi::Jelzo NyenyiUrlap::jelzo() const {
    nyenyi::Jelzo j;
    shell::Prompter& p = k_.p;
    j.uzenet = [&p](std::string_view cim, std::string_view szoveg, bool figyelmeztet) {
        p.message(figyelmeztet ? Ikon::Figyelmeztetes : Ikon::Informacio, cim, szoveg);
    };
    j.varakozas = k_.varakozas;
    return j;
}

std::optional<fs::path> NyenyiUrlap::exportal(shell::FileDialog& fajlok, shell::Adathordozo& hordozo,
                                              const std::vector<fs::path>& helyek) {
    shell::Prompter& p = k_.p;
    const bool xml = f_ == Fajta::Xml09;
    const char* cim = "NYENYI";
    // The employer still in the client table: one another user deleted since the form opened is
    // named, and nothing is asked or written.
    if (auto u = ugyfel(k_.mappa, k_.g); !u) {
        p.message(Ikon::Hiba, cim, u.error().message);
        return std::nullopt;
    }
    std::string nevter;
    if (xml) {
        if (auto h = nyenyi::xml_ellenoriz(ugyfel_)) {
            p.message(Ikon::Figyelmeztetes, "Hiányzó adat", *h);
            return std::nullopt;
        }
        nevter = conf_szoveg(k_.mappa, "nyenyins");
        if (nevter.empty()) {
            p.message(Ikon::Figyelmeztetes, "Hiányzó adat",
                      "A NYENYI import névterének címe nincs beállítva (a konfiguráció nyenyins mezője), ezért az XML "
                      "fájl nem készíthető el.");
            return std::nullopt;
        }
        if (ugyfel_.nev.find('&') != std::string::npos)
            p.message(Ikon::Figyelmeztetes, "Hiányzó adat",
                      "A vállalkozás nevében '&' jel szerepel, amit a NYENYI program nem tud fogadni!\nA program "
                      "kihagyja az & jelet a névből, amit importálás után a NYENYI programban tud módosítani!");
    }
    auto nev = nyenyi::fajlnev(vallalk_adoszam_, xml ? "xml" : "TXT");
    if (!nev) {
        p.message(Ikon::Figyelmeztetes, xml ? "Hiányzó adat" : cim, nev.error().message);
        return std::nullopt;
    }
    std::optional<fs::path> mappa;
    if (xml) {
        const char* home = std::getenv("HOME");
        if (auto d = fajlok.folder("Válassza ki a könyvtárat", home ? home : ""); d && !d->empty()) mappa = fs::path(*d);
    } else {
        mappa = shell::hely_valaszt({cim, "Az exportálást floppyra szeretné elkészíteni? Ha a NEM-et választja, a megjelenő "
                                   "listából válassza ki az exportálás könyvtárát!"},
                             p, fajlok, hordozo, helyek);
    }
    if (!mappa) return std::nullopt;
    auto hiba = [&](const Error& e) -> std::optional<fs::path> {
        p.message(Ikon::Hiba, cim, e.message);
        return std::nullopt;
    };
    auto min = beallitas(k_.mappa, minimalber_tabla(k_.g.ev), "minimalber", k_.g.ev);
    if (!min) return hiba(min.error());
    // The books as they are now.
    auto alkalm = konyv_tabla(k_.mappa, k_.g, "alkalm.dbf", OpenMode::ReadOnly);
    if (!alkalm) return hiba(alkalm.error());
    auto ber = konyv_tabla(k_.mappa, k_.g, payroll::payroll_table(k_.g.ev) + ".dbf", OpenMode::ReadOnly);
    if (!ber) return hiba(ber.error());
    std::optional<Cursor> kieso;
    if (xml) {
        auto k = konyv_tabla(k_.mappa, k_.g, "kiesoido.dbf", OpenMode::ReadOnly);
        if (!k) return hiba(k.error());
        kieso = std::move(*k);
    }
    const fs::path fajl = *mappa / *nev;
    if (xml) {
        // The employees read one at a time as the file is written.
        nyenyi::XmlBemenet be;
        be.sorban = [&](const std::function<bool(const nyenyi::Dolgozo&)>& f) {
            pension::dolgozonkent(*alkalm, &*ber, &*kieso,
                                  [&](nyenyi::Dolgozo&& d) { return !kij_.jelolt(d.sorsz) || f(d); });
        };
        be.ev = ev_;
        be.nevter = nevter;
        be.ugyfel = ugyfel_;
        be.minimalber = *min;
        be.kozterulet_jelleg = kozterulet(k_.mappa, trim(ugyfel_.cim_ktjell));
        be.tevekenyseg = tevekenyseg(k_.mappa / "teaor08.dbf", trim(ugyfel_.teaor08)).nev;
        if (Status st = nyenyi::xml09_fajlba(be, jelzo(), fajl.string()); !st.ok()) return hiba(st.error());
    } else {
        const std::vector<nyenyi::Dolgozo> most = pension::dolgozok(*alkalm, *ber, nullptr);
        std::vector<const nyenyi::Dolgozo*> jeloltek;
        for (const nyenyi::Dolgozo& d : most)
            if (kij_.jelolt(d.sorsz)) jeloltek.push_back(&d);
        nyenyi::Szoveg04Bemenet be;
        be.ev = ev_;
        be.tbtorzs = tbtorzs;
        be.adoszam = adoszam;
        be.ugyfel = ugyfel_;
        be.minimalber = *min;
        const bool uj = teaor08(ev_);
        Tevekenyseg t = tevekenyseg(k_.mappa / (uj ? "teaor08.dbf" : "teaor.dbf"), trim(uj ? ugyfel_.teaor08 : ugyfel_.teaor));
        be.tevekenyseg = t.nev;
        if (t.szel > 0) be.megnev_szel = t.szel;
        be.dolgozok = jeloltek;
        bool hianyzo = false;
        auto s = nyenyi::szoveg04(be, jelzo(), hianyzo);
        if (!s) return hiba(s.error());
        if (hianyzo)
            p.message(Ikon::Figyelmeztetes, cim,
                      "Néhány betű nem írható a 852-es kódlapú fájlba; a helyükre \"?\" került. Ellenőrizze az adatokat "
                      "a NYENYI programban az importálás után!");
        if (Status st = write_whole_file(fajl.string(), *s); !st.ok()) return hiba(st.error());
    }
    p.message(Ikon::Informacio, xml ? "NYENYI " + k_.g.kev : std::string(cim),
              "A fájl elkészült, a következő könyvtárban található:\n\n" + fajl.string());
    return fajl;
}

}  // namespace vexo::pension
