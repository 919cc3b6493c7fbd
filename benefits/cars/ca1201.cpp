#include "benefits/cars/ca1201.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "benefits/cars/catablak.h"
#include "payroll/tabla.h"
#include "platform/table/fields.h"
#include "shell/fields.h"
#include "shell/helpers.h"
#include "shell/mdf.h"
#include "shell/filedialog.h"
#include "shell/globals.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"
#include "shell/mdftelepit.h"

namespace vexo::benefits::cars {

using payroll::int_of;
using payroll::number_of;
using payroll::text_of;

std::string bevallas_kod(int ev) {
    const int yy = ev % 100;
    return (yy < 10 ? "0" : "") + std::to_string(yy) + "01";
}

int sav(int kw) {
    if (kw > 120) return 4;
    if (kw > 90) return 3;
    if (kw > 50) return 2;
    return 1;
}

int hozzaad(NegyedevSorok& n, const HoAdat& r) {
    const int i = r.ho - 3 * (n.q - 1);  // 1..3 inside the quarter
    if (i < 1 || i > 3) return 0;
    n.ca[size_t(i - 1)] += r.cado9;
    n.ga[size_t(i - 1)] += r.cadocs9;
    return i;
}

Negyedev negyedev(int q, const std::vector<HoAdat>& rekordok) {
    Negyedev n;
    n.q = q;
    for (const HoAdat& r : rekordok) {
        const int i = hozzaad(n, r);
        if (i == 0) continue;
        auto& sor = n.racs[size_t(4 * (i - 1) + sav(r.teljesitm) - 1)];
        // d, e: class I; g, h: class II; j, k: everything else (III, IV, none).
        const size_t db = r.kornyvo == 1 ? 1 : r.kornyvo == 2 ? 4 : 7;
        sor[db] += Decimal(1);
        sor[db + 1] += r.cado9;
    }
    osszesit(n);
    return n;
}

void osszesit(NegyedevSorok& n) {
    n.cao = n.ca[0] + n.ca[1] + n.ca[2];
    n.gao = n.ga[0] + n.ga[1] + n.ga[2];
    for (size_t i = 0; i < 3; ++i) n.cf[i] = n.ca[i] - n.ga[i];
    n.cfo = n.cf[0] + n.cf[1] + n.cf[2];
}

namespace {

// A field of the table by name, looked up once for a scan; -1 when the table has none.
struct Mezo {
    int i = -1;
    Mezo(const table::Schema& s, std::string_view nev) : i(s.find(nev)) {}
};

Value ertek(const table::Record& r, const Mezo& m) {
    if (m.i < 0) return Value();
    auto v = r.get(m.i);
    return v ? *v : Value();
}

// The whole number of the field, as int_of() gives it: straight from the record's bytes where
// they can be (image_whole_of), else decoded.
int egesz(const table::Record& r, const Mezo& m) {
    if (m.i < 0) return 0;
    if (const auto n = table::image_whole_of(r, m.i)) return int(*n);
    return int_of(ertek(r, m));
}

}  // namespace

// The cars are read once into a hash map; the month records in one pass, in which a record outside
// the quarter costs only its month's bytes and the others their fields, each found by its index.
Result<std::vector<HoAdat>> honapok(const std::filesystem::path& konyvek, int q) {
    std::unordered_map<std::string, std::tuple<int, int, int>> autok;
    {
        auto c = payroll::open_table(konyvek / kCatorzs, table::OpenMode::Shared, "a cégautók nem nyithatók meg");
        if (!c) return c.error();
        const Mezo rendszam(c->schema(), "rendszam"), teljesitm(c->schema(), "teljesitm"),
            kornyvo(c->schema(), "kornyvo"), motorterf(c->schema(), "motorterf");
        VEXO_TRY(c->go_top());
        while (!c->eof()) {
            const table::Record r = c->record();
            const Value rsz = ertek(r, rendszam);
            autok.emplace(shell::text::trim(rsz.is_text() ? rsz.text() : std::string()),
                          std::tuple{egesz(r, teljesitm), egesz(r, kornyvo), egesz(r, motorterf)});
            VEXO_TRY(c->skip());
        }
    }
    auto c = payroll::open_table(konyvek / kCaber, table::OpenMode::Shared, "a cégautó-járulékok nem nyithatók meg");
    if (!c) return c.error();
    const Mezo ho(c->schema(), "ho"), rendszam(c->schema(), "rendszam"), cado9(c->schema(), "cado9"),
        cadocs9(c->schema(), "cadocs9");
    // The records in their order, each copied once, without a cursor's positioning.
    table::Table& t = c->table();
    VEXO_TRY(t.sync());
    std::vector<HoAdat> v;
    v.reserve(t.count() / 4 + 1);
    std::string kep;
    Value rsz;
    for (uint32_t n = 1; n <= t.count(); ++n) {
        auto r = t.read(n, kep);
        if (!r) return r.error();
        if (r->deleted()) continue;
        HoAdat h;
        h.ho = egesz(*r, ho);
        if (h.ho > 3 * (q - 1) && h.ho <= 3 * q) {
            h.cado9 = number_of(ertek(*r, cado9));
            h.cadocs9 = number_of(ertek(*r, cadocs9));
            if (rendszam.i < 0 || !r->get_into(rendszam.i, rsz).ok() || !rsz.is_text()) rsz = Value(std::string());
            auto it = autok.find(shell::text::trim(rsz.text()));
            if (it != autok.end()) std::tie(h.teljesitm, h.kornyvo, h.motorterf) = it->second;
            v.push_back(h);
        }
    }
    return v;
}

Result<std::vector<SablonSor>> sablon(const std::filesystem::path& adat, bool kodokkal) {
    const std::string nincs = "A cégautóadó-bevallás sablonja (" + std::string(kCatabla) +
                              ") hiányzik vagy nem tartalmazza a nyomtatvány mezőkódjait, ezért importfájl nem készíthető. " +
                              shell::mdf_menu_utmutatas();
    if (!exists_nocase((adat / kCatabla).string())) return Error(ErrorKind::NotFound, nincs);
    std::vector<SablonSor> v;
    bool kod = false;
    // Read under the table lock the installer of the field codes writes under: the codes of one
    // installation, never some of each.
    Status st = shell::mdf_olvas_zarolva(adat / kCatabla, [&](table::Cursor& c) -> Status {
        VEXO_TRY(c.go_top());
        while (!c.eof()) {
            SablonSor s;
            s.sorsz = shell::field_text(c, "sorsz");
            s.honap = shell::field_text(c, "honap");
            s.telj = shell::field_text(c, "telj");
            for (size_t i = 0; i < kCellak.size(); ++i) {
                s.kodok[i] = shell::field_text(c, std::string(kCellak[i]) + "imp");
                if (!s.kodok[i].empty()) kod = true;
            }
            v.push_back(std::move(s));
            VEXO_TRY(c.skip());
        }
        return {};
    });
    if (!st.ok() && st.error().kind == ErrorKind::Locked) return st.error();
    if (!st.ok()) return Error(st.error().kind, nincs + " (" + st.error().message + ")");
    if (v.size() != 12 || (kodokkal && !kod)) return Error(ErrorKind::Format, nincs);
    return v;
}

Result<Ugyfel> ugyfel(const std::filesystem::path& adat, const std::string& azonosito) {
    auto ny = shell::ugyfel_adatok(adat, azonosito);
    if (!ny) return ny.error();
    Ugyfel u;
    static_cast<shell::NyAdatok&>(u) = std::move(*ny);
    return u;
}

shell::ImpFajl importfajl(int ev, const Negyedev& n, const std::vector<SablonSor>& sorok, const Ugyfel& u, Date ma) {
    const std::string kod = bevallas_kod(ev);
    shell::ImpFajl f(kod, 300);
    f.d_lapok_szama(0);
    f.info(u.nev + " - " + kod);
    f.azonosito("23299", u.adoszam);
    f.azonosito("23314", u.adoazon);
    if (u.nev_v.empty() && u.nev_k.empty()) {
        f.szoveg("23334", u.nev);
    } else {
        f.szoveg("23326", u.nev_t);
        f.szoveg("23302", u.nev_v);
        f.szoveg("23328", u.nev_k);
    }
    const Ca1201Fajl fajl = ca1201_fajl(ev);
    if (fajl.szekhely) {
        // The seat's address twice.
        const std::string ktjelleg = u.ktjelleg.value_or("");  // empty without the street-type table
        const std::array<const std::string*, 9> cim = {&u.irsz,   &u.varos,  &u.cim_ktnev, &ktjelleg, &u.cim_hsz,
                                                       &u.cim_ep, &u.cim_lh, &u.cim_em,    &u.cim_ajto};
        const std::array<const char*, 9> elso = {"23303", "23304", "23305", "23306", "23307",
                                                 "23308", "23309", "23310", "23311"};
        const std::array<const char*, 9> masodik = {"23532", "23533", "23525", "23526", "23527",
                                                    "23528", "23529", "23530", "23531"};
        for (size_t i = 0; i < cim.size(); ++i) f.szoveg(elso[i], *cim[i]);
        for (size_t i = 0; i < cim.size(); ++i) f.szoveg(masodik[i], *cim[i]);
    }
    f.szoveg("23313", u.kapcsolat);
    f.azonosito("23853", u.telefon);
    static const char* tol[] = {"0101", "0401", "0701", "1001"};
    static const char* ig[] = {"0331", "0630", "0930", "1231"};
    const int q = std::clamp(n.q, 1, 4);
    f.szoveg("11814", std::to_string(ev) + tol[q - 1]);
    f.szoveg("11815", std::to_string(ev) + ig[q - 1]);
    f.szoveg("13144", fajl.fajta);
    f.szoveg("59", u.varos);
    f.datum("60", ma);
    if (fajl.gyakorisag) {
        f.szoveg("13073", "N");
        f.sorveg(shell::Sorveg::Lf);
        f.szoveg("13074", std::to_string(q));
    }
    f.sorveg(shell::Sorveg::Lf);
    f.osszeg("25191", n.ga[0]);
    f.osszeg("25188", n.ga[1]);
    f.osszeg("25185", n.ga[2]);
    for (size_t r = 0; r < 12 && r < sorok.size(); ++r)
        for (size_t c = 0; c < kCellak.size(); ++c)
            if (!sorok[r].kodok[c].empty()) f.osszeg(sorok[r].kodok[c], n.racs[r][c]);
    return f;
}

}  // namespace vexo::benefits::cars

namespace vexo::benefits::cars {

Status export_1201(const shell::Globals& g, const std::filesystem::path& adat, const Negyedev& n,
                   shell::FileDialog& dialog, shell::Prompter& prompter, Date ma) {
    const int ev = g.ev;
    auto sorok = sablon(adat);
    if (!sorok) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", sorok.error().message);
        if (sorok.error().kind == ErrorKind::Format) shell::mdf_felajanl(prompter);
        return sorok.error();
    }
    std::string conf_azon;
    if (auto conf = table::Cursor::open((adat / "conf.dbf").string(), table::OpenMode::ReadOnly);
        conf && conf->go_top().ok())
        conf_azon = shell::field_text(*conf, "aktazon");
    const std::string azon = shell::text::trim(g.current_client(conf_azon));
    const std::string kod = bevallas_kod(ev);
    const std::string datum = ma.is_empty() ? std::string() : ma.to_string();
    std::string nap;
    for (char ch : datum)
        if (ch >= '0' && ch <= '9') nap += ch;
    const auto u = ugyfel(adat, azon);
    if (!u) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", u.error().message);
        return u.error();
    }
    auto fajl = dialog.save("File neve:", azon + "_" + kod + "_" + nap, "imp");
    if (!fajl) return Error(ErrorKind::Cancelled, "");
    const shell::ImpFajl f = importfajl(ev, n, *sorok, *u, ma);
    if (auto st = f.ment(*fajl); !st.ok()) {
        prompter.message(shell::Ikon::Hiba, "HIBA!", "Az importfájl nem készült el: " + st.error().message);
        return st;
    }
    if (prompter.question(shell::Ikon::Kerdes, kExportCim, kExportKerdes, true))
        return shell::abevexport(shell::text::trim(*fajl), false, true, shell::abevbeallitas(adat), prompter);
    return {};
}

}  // namespace vexo::benefits::cars
