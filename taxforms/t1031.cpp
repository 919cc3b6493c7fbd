// The return 06T1031 of 2006.
#include "taxforms/t1031.h"

#include <algorithm>
#include <map>

#include "payrollcore/loader/tables.h"
#include "platform/core/collation.h"
#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "shell/sajcontrol.h"
#include "taxforms/k81.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;
using shell::text::trim;

int t1031_napok(int ev, int ho, std::string_view jelenlet) {
    const int hossz = shell::honaphossz(ho, ev);
    int n = 0;
    for (int d = 1; d <= hossz; ++d) {
        const char k = size_t(d) <= jelenlet.size() ? jelenlet[size_t(d - 1)] : ' ';
        if (k != ' ' && k != 'T' && k != 'N' && k != 'H') ++n;
    }
    return n;
}

Decimal t1031_minimum(const Decimal& minimalber, const Decimal& hetiora, int napok, int hossz, bool tarsas) {
    Decimal m = minimalber * Decimal(2) / Decimal(40) * hetiora;
    if (napok < hossz) m = m / Decimal(tarsas ? 30 : hossz) * Decimal(napok);
    return m.round(0);
}

T1031Sor t1031_sor(int ev, int ho, const T1031Ber& b, const std::optional<Decimal>& minimalber) {
    T1031Sor s;
    s.nev = b.nev;
    s.adoazon = b.adoazon;
    s.datum = Date::from_ymd(ev, ho, 1).value_or(Date());
    s.jaralap = b.szjaalap;
    s.adoalap = b.szjaalap;
    if (minimalber && b.minjara.is_zero()) {
        const int hossz = shell::honaphossz(ho, ev);
        const Decimal minimum = t1031_minimum(*minimalber, b.hetiora, t1031_napok(ev, ho, b.jelenlet), hossz, b.tarsas);
        s.nyomtat = b.szjaalap < minimum;
    }
    return s;
}

std::optional<std::string> t1031_jogcim(std::string_view kod) {
    static const char* const szovegek[] = {
        "1 - A foglalkoztató által biztosított a Tbj. 20.§ (2) bekezdése szerint",
        "2 - Társas vállalkozásban személyesen közreműködő a Tbj. 27.§ (1) bekezdése szerint",
        "3 - A biztosított egyéni vállalkozó - ideértve az átalányadózót is - a Tbj. 29.§ (1) bekezdése szerint",
        "4 - Az EVA szabályai szerint adózó biztosított egyéni vállalkozó a Tbj. 29/A.§ (1) bekezdése szerint",
    };
    const std::string k = trim(kod);
    if (k.empty()) return std::string();
    if (k.size() == 1 && k[0] >= '1' && k[0] <= '4') return std::string(szovegek[k[0] - '1']);
    return std::nullopt;
}

int t1031_potlapok(int n) { return shell::lapszam(n - 1, 4); }

shell::ImpFajl t1031_fajl(const shell::NyAdatok& c, const std::vector<T1031Sor>& sorok, Date ma) {
    int n = 0;
    for (const T1031Sor& s : sorok) n += s.nyomtat ? 1 : 0;
    shell::ImpFajl f("06T1031", 20 + 7 * n);
    f.d_lapok_szama(1);
    f.d_lap(1, "Pótlap", t1031_potlapok(n));
    f.info(trim(c.nev) + " - 06T1031 - " + ma.to_string());
    f.szoveg("3897", c.nev);
    f.azonosito("3827", c.adoszam);
    f.azonosito("3898", c.adoazon);
    f.szoveg("3829", c.irsz);
    f.szoveg("3830", c.varos);
    f.szoveg("3831", c.cim_ktnev);
    f.szoveg("3832", c.ktjelleg.value_or(""));
    f.szoveg("3833", c.cim_hsz);
    f.szoveg("3834", c.cim_ep);
    f.szoveg("3835", c.cim_lh);
    f.szoveg("3837", c.cim_em);
    f.szoveg("3839", c.kapcsolat);
    f.azonosito("3838", c.telefon);
    f.szoveg("3910", c.varos);
    f.datum("3914", ma);
    // Name, tax identifier, start date, the two bases, legal title, conditions ceased: the main
    // sheet's codes, then each supplementary slot's.
    static const char* const kodok[5][7] = {
        {"3899", "3900", "3902", "3903", "3904", "3901", "3905"},
        {"3920", "3921", "3924", "3925", "3926", "3922", "3927"},
        {"3928", "3929", "3931", "3932", "3933", "3930", "3934"},
        {"3935", "3936", "3938", "3939", "3940", "3937", "3941"},
        {"3942", "3943", "3945", "3946", "3947", "3944", "3948"},
    };
    int k = 0;
    for (const T1031Sor& s : sorok) {
        if (!s.nyomtat) continue;
        ++k;
        int hely = 0, lap = 0;
        if (k > 1) {
            const shell::LapHely h = shell::laphely(k - 1, 4);
            hely = h.pozicio;
            lap = h.oldal;
        }
        auto kod = [&](int i) { return lap ? shell::lapmezo(kodok[hely][i], lap) : std::string(kodok[hely][i]); };
        f.szoveg(kod(0), s.nev);
        f.azonosito(kod(1), s.adoazon);
        if (s.feltmsz) {
            for (int i : {2, 3, 4}) f.szoveg(kod(i), "");
        } else {
            f.datum(kod(2), s.datum);
            f.osszeg(kod(3), s.jaralap, true);
            f.osszeg(kod(4), s.adoalap, true);
        }
        f.szoveg(kod(5), s.jogcim);
        f.szoveg(kod(6), s.feltmsz ? "X" : "");
    }
    return f;
}

std::string t1031_fajlnev(std::string_view cegnev, Date ma) {
    return shell::impfajlnev({shell::idezojel(cegnev), "06T1031", ma.dtos()}, "imp");
}

Result<std::unique_ptr<T1031>> T1031::nyit(const fs::path& adatmappa, const fs::path& ktar, const shell::Globals& g,
                                           shell::Prompter& prompter) {
    std::unique_ptr<T1031> t(new T1031(prompter));
    t->adatmappa_ = adatmappa;
    t->ktar_ = ktar;
    if (g.ev) t->ev_ = g.ev;
    for (const char* tabla : {"ber.dbf", "alkalm.dbf"})
        if (auto c = table::Cursor::open((ktar / tabla).string(), table::OpenMode::ReadOnly); !c)
            return Error(c.error().kind, "A(z) " + std::string(tabla) + " tábla nem nyitható meg: " + c.error().message);
    auto ceg = shell::ugyfel_adatok(adatmappa, g);
    if (!ceg) return ceg.error();  // names the client or the table that could not be read
    t->ceg_ = std::move(*ceg);
    VEXO_TRY(t->set_honap(9));
    return t;
}

std::optional<Decimal> T1031::minimalber() {
    auto s = payroll::load_settings_record(adatmappa_, "berbea06");
    std::string uzenet;
    if (!s) uzenet = s.error().message;
    else if (!s->has("minimalber") || s->blank("minimalber"))
        uzenet = "A berbea06.dbf táblában nincs megadva a minimalber mező (a havi minimálbér).";
    else return s->number("minimalber");
    if (!hiany_mondva_) {
        hiany_mondva_ = true;
        p_.message(shell::Ikon::Figyelmeztetes, "06T1031",
                   uzenet + "\nA minimálbér nélkül a sorok nem jelölhetők ki a járulékalap szerint.");
    }
    return std::nullopt;
}

Status T1031::set_honap(int ho) {
    if (ho < 1 || ho > 12) return Error(ErrorKind::Invalid, "Hibás hónap.");
    ho_ = ho;
    sorok_.clear();
    if (!nyitott()) return {};
    auto h = havi_berek(ktar_, ho, {"sorsz", "nev", "jelenlet", "szjaalap", "minjara"},
                        {"tarsasvall", "hetiora"});
    if (!h) return h.error();
    const Rekordok* br = &h->ber;
    const Rekordok* ar = &h->alkalm;
    const std::optional<Decimal> minimum = br->empty() ? std::nullopt : minimalber();
    for (size_t i = 0; i < br->size(); ++i) {
        T1031Ber r;
        r.nev = szoveg(br->get(i, "nev"));
        r.jelenlet = table::text_of(br->get(i, "jelenlet"));
        r.szjaalap = szam(br->get(i, "szjaalap"));
        r.minjara = szam(br->get(i, "minjara"));
        if (const auto dd = h->dolgozoja(i)) {
            const size_t d = *dd;
            r.nev = h->szemely[d].nev;
            r.adoazon = h->szemely[d].adoazon;
            r.tarsas = table::bool_of(ar->get(d, "tarsasvall"));
            r.hetiora = szam(ar->get(d, "hetiora"));
        }
        sorok_.push_back(t1031_sor(ev_, ho, r, minimum));
    }
    std::stable_sort(sorok_.begin(), sorok_.end(), [](const T1031Sor& x, const T1031Sor& y) {
        return Collation::hungarian().compare(x.nev, y.nev) < 0;
    });
    return {};
}

void T1031::mind(bool be) {
    for (T1031Sor& s : sorok_) s.nyomtat = be;
}

Status T1031::exportal(shell::FileDialog& dialog, const shell::AbevBeallitas& abev, const Indito& indito) {
    const bool van = std::any_of(sorok_.begin(), sorok_.end(), [](const T1031Sor& s) { return s.nyomtat; });
    if (!van) {
        p_.message(shell::Ikon::Figyelmeztetes, "06T1031", kT1031Nincs);
        return Error(ErrorKind::Invalid, kT1031Nincs);
    }
    // The client as it stands now: one another user deleted since the form opened is named.
    auto ceg = shell::ugyfel_adatok(adatmappa_, ceg_.azonosito);
    if (!ceg) {
        p_.message(shell::Ikon::Hiba, "Export", ceg.error().message);
        return ceg.error();
    }
    ceg_ = std::move(*ceg);
    const Date ma = shell::today();
    auto ut = dialog.save("File neve:", t1031_fajlnev(ceg_.nev, ma), "imp");
    if (!ut || ut->empty()) return Error(ErrorKind::Cancelled, "");
    if (Status st = t1031_fajl(ceg_, sorok_, ma).ment(*ut); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Export", st.error().message);
        return st;
    }
    p_.message(shell::Ikon::Informacio, "Export", "Exportálás a megadott fájlba megtörtént!");
    if (!shell::abev2006_elerheto(abev)) {
        p_.message(shell::Ikon::Informacio, "ABEV2006", kT1031NincsAbev);
        return {};
    }
    auto lista = shell::abev2006lista_ment(*ut, CodePage::Cp1250, "txt");
    if (!lista) {
        p_.message(shell::Ikon::Hiba, "Export", lista.error().message);
        return lista.error();
    }
    if (!p_.question(shell::Ikon::Kerdes, "Importálás az ABEV-be", kT1031Kerdes, true)) return {};
    auto parancs = shell::abev2006_parancs(abev, *lista);
    Status st = parancs ? indito(*parancs) : Status(parancs.error());
    if (!st.ok()) p_.message(shell::Ikon::Hiba, "ABEV2006", st.error().message);
    return st;
}

}  // namespace vexo::taxforms
