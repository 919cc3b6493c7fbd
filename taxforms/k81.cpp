// The monthly START-programme returns K81 of 2005 and 2006.
#include "taxforms/k81.h"

#include "platform/core/whole.h"
#include "shell/nyexport.h"

#include <algorithm>
#include <map>

#include "payrollcore/loader/tables.h"
#include "platform/core/collation.h"
#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "shell/sajcontrol.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

const K81Ev* k81_ev(int ev) {
    static const K81Ev e05{2005, "2005k81", "2005K81", 25, true};
    static const K81Ev e06{2006, "2006k81", "2006K81", 24, false};
    for (const K81Ev* e : {&e05, &e06})
        if (e->ev == ev) return e;
    return nullptr;
}

int k81_napok(int ev, int ho, std::string_view jelenlet) {
    const int hossz = Date::days_in_month(ev, ho);
    int n = 0;
    for (int d = 1; d <= hossz; ++d) {
        const char k = size_t(d) <= jelenlet.size() ? jelenlet[size_t(d - 1)] : ' ';
        if (k != ' ' && k != 'N' && k != 'T') ++n;
    }
    return n == hossz ? 30 : n;
}

K81Eho k81_eho(int ev, int napok, const Decimal& ehonap, const Decimal& hetiora) {
    const Decimal alap = Decimal(napok) * ehonap;
    if (const K81Ev* e = k81_ev(ev); e && e->elso_valtozat) return {alap, "1581"};
    Decimal ora = hetiora;
    if (ora < Decimal(20)) ora = Decimal(20);
    if (ora > Decimal(40)) ora = Decimal(40);
    return {(alap / Decimal(40) * ora).round(0), hetiora < Decimal(40) ? "1644" : "1637"};
}

std::pair<Date, Date> k81_idoszak(int ev, int ho, const Date& startkez, const Date& start2kat) {
    Date tol = *Date::from_ymd(ev, ho, 1), ig = *Date::from_ymd(ev, ho, Date::days_in_month(ev, ho));
    if (!startkez.is_empty() && startkez > tol) tol = startkez;
    if (!start2kat.is_empty() && start2kat < ig) ig = start2kat;
    return {tol, ig};
}

std::string k81_adoszam(std::string_view a) {
    std::string out;
    auto vesz = [&](size_t tol, size_t db) {
        if (tol < a.size()) out += std::string(a.substr(tol, db));
    };
    vesz(0, 8);
    vesz(9, 1);
    vesz(11, 2);
    return out;
}

std::string honapnev(int ho) {
    std::string n = shell::honap(ho);
    if (n.rfind("\xC3\xA1", 0) == 0) return "\xC3\x81" + n.substr(2);  // á -> Á
    if (!n.empty() && n[0] >= 'a' && n[0] <= 'z') n[0] = char(n[0] - 'a' + 'A');
    return n;
}

shell::ImpFajl k81_fajl(const K81Ev& ev, int ho, const K81Munkaltato& m, const std::vector<K81Sor>& sorok,
                        std::string_view ugyfelnev, const Decimal& ehonap) {
    int n = 0;
    for (const K81Sor& s : sorok) n += s.pipa ? 1 : 0;
    shell::ImpFajl f(ev.kod, n * ev.lapsorok + 5);
    f.d_lapok_szama(1);
    f.d_lap(1, ev.kod, n);
    f.info(shell::text::trim(std::string(ugyfelnev)) + " - " + ev.kod + " - " + honapnev(ho));
    const bool e05 = ev.elso_valtozat;
    int i = 0;
    for (const K81Sor& s : sorok) {
        if (!s.pipa) continue;
        ++i;
        auto k = [&](const char* kod) { return shell::lapmezo(kod, i); };
        auto sz = [&](const char* k05, const char* k06, const std::string& v) { f.szoveg(k(e05 ? k05 : k06), v); };
        sz("240", "1645", m.adoszam);
        sz("241", "1614", m.jelleg);
        sz("243", "1617", m.nev);
        sz("244", "1618", m.irsz);
        sz("245", "1619", m.varos);
        sz("246", "1620", m.cim);
        sz("247", "1621", m.hsz);
        sz("248", "1622", m.emelet);
        sz("249", "1623", m.tirsz);
        sz("250", "1624", m.tvaros);
        sz("251", "1625", m.tcim);
        sz("252", "1626", m.thsz);
        sz("253", "1627", m.temelet);
        sz("1578", "1628", s.nev);
        sz("1580", "1629", shell::text::trim(s.lanynev).empty() ? s.nev : s.lanynev);
        sz("1600", "1630", s.adoazon);
        f.datum(k(e05 ? "1608" : "1631"), s.szulido);
        if (e05) {
            f.szoveg(k("1563"), m.varos);
            f.datum(k("1564"), m.datum);
        }
        const Decimal alap = s.astart1 + s.astart2;
        f.osszeg(k(e05 ? "1569" : "1632"), alap, true);
        f.osszeg(k(e05 ? "1597" : "1634"), alap, true);
        f.osszeg(k(e05 ? "1582" : "1638"), s.astart1, true);
        if (!e05) f.osszeg(k("1642"), s.astart2, true);
        const K81Eho eho = k81_eho(ev.ev, k81_napok(ev.ev, ho, s.jelenlet), ehonap, s.hetiora);
        f.osszeg(k(eho.kod.c_str()), eho.osszeg, true);
        const auto [tol, ig] = k81_idoszak(ev.ev, ho, s.startkez, s.start2kat);
        f.datum(k(e05 ? "1602" : "1640"), tol);
        f.datum(k(e05 ? "1603" : "1641"), ig);
    }
    return f;
}

std::optional<size_t> HaviBerek::dolgozoja(size_t i) const {
    const auto it = dolgozo.find(vexo::int_of(szam(ber.get(i, "sorsz"))));
    if (it == dolgozo.end()) return std::nullopt;
    return it->second;
}

Result<HaviBerek> havi_berek(const fs::path& ktar, int ho, std::vector<std::string> ber_mezok,
                             std::vector<std::string> alkalm_mezok) {
    HaviBerek h;
    auto a = table::Cursor::open((ktar / "alkalm.dbf").string(), table::OpenMode::ReadOnly);
    if (!a) return Error(a.error().kind, "A(z) alkalm.dbf tábla nem nyitható meg: " + a.error().message);
    h.alkalm = Rekordok(alkalm_mezok);
    const Status st = rekordonkent(*a, [&](const table::Record& r, uint32_t recno) -> Status {
        auto p = payroll::checked_person_from(r);
        if (!p) return p.error();
        std::vector<Value> sor;
        for (const std::string& m : alkalm_mezok) {
            const int i = r.schema().find(m);
            auto v = i < 0 ? Result<Value>(Value()) : r.get(i);
            if (!v) return v.error();
            sor.push_back(std::move(*v));
        }
        h.szemely.push_back(std::move(*p));
        h.dolgozo.emplace(h.szemely.back().sorsz, h.szemely.size() - 1);
        h.alkalm.add(recno, std::move(sor));
        return {};
    });
    if (!st.ok()) return Error(st.error().kind, "Sérült tábla: alkalm.dbf\n" + st.error().message);
    auto b = table::Cursor::open((ktar / "ber.dbf").string(), table::OpenMode::ReadOnly);
    if (!b) return Error(b.error().kind, "A(z) ber.dbf tábla nem nyitható meg: " + b.error().message);
    auto br = rekordok(*b, "ho", Value(Decimal(ho)), std::move(ber_mezok));
    if (!br) return Error(br.error().kind, "Sérült tábla: ber.dbf\n" + br.error().message);
    h.ber = std::move(*br);
    return h;
}

Result<std::unique_ptr<K81>> K81::nyit(const K81Ev& ev, const fs::path& adatmappa, const fs::path& ktar,
                                       const shell::Globals& g, shell::Prompter& prompter) {
    std::unique_ptr<K81> k(new K81(ev, prompter));
    k->adatmappa_ = adatmappa;
    k->ktar_ = ktar;
    for (const char* t : {"ber.dbf", "alkalm.dbf"})
        if (auto c = table::Cursor::open((ktar / t).string(), table::OpenMode::ReadOnly); !c)
            return Error(c.error().kind, "A(z) " + std::string(t) + " tábla nem nyitható meg: " + c.error().message);
    k->aktazon_ = shell::current_client_id(g, adatmappa);
    // The employer's lines are the client's: a client that cannot be read is named, never left empty.
    auto u = shell::ugyfel_adatok(adatmappa, k->aktazon_);
    if (!u) return u.error();
    K81Munkaltato& m = k->m_;
    m.adoszam = k81_adoszam(u->adoszam);
    m.nev = u->nev;
    m.irsz = u->irsz;
    m.varos = u->varos;
    m.cim = u->cim;
    m.tirsz = u->tirsz;
    m.tvaros = u->tvaros;
    m.tcim = u->telephely;
    k->ugyfelnev_ = m.nev;
    k->m_.datum = shell::today();
    VEXO_TRY(k->set_honap(1));
    return k;
}

Status K81::set_honap(int ho) {
    if (ho < 1 || ho > 12) return Error(ErrorKind::Invalid, "Hibás hónap.");
    ho_ = ho;
    sorok_.clear();
    auto h = havi_berek(ktar_, ho, {"sorsz", "nev", "jelenlet", "astart1", "astart2", "start1", "start2"},
                        {"startkez", "start2kat", "hetiora"});
    if (!h) return h.error();
    const Rekordok* br = &h->ber;
    const Rekordok* ar = &h->alkalm;
    for (size_t i = 0; i < br->size(); ++i) {
        K81Sor s;
        s.start1 = szam(br->get(i, "start1"));
        s.start2 = szam(br->get(i, "start2"));
        if ((s.start1 + s.start2) == Decimal(0)) continue;
        s.sorsz = vexo::int_of(szam(br->get(i, "sorsz")));
        s.nev = szoveg(br->get(i, "nev"));
        s.jelenlet = table::text_of(br->get(i, "jelenlet"));
        s.astart1 = szam(br->get(i, "astart1"));
        s.astart2 = szam(br->get(i, "astart2"));
        if (const auto dd = h->dolgozoja(i)) {
            const size_t d = *dd;
            const payroll::Person& p = h->szemely[d];
            s.nev = p.nev;
            s.lanynev = p.lanynev;
            s.adoazon = p.adoazon;
            s.szulido = p.szulido;
            s.startkez = datum(ar->get(d, "startkez"));
            s.start2kat = datum(ar->get(d, "start2kat"));
            s.hetiora = szam(ar->get(d, "hetiora"));
        }
        sorok_.push_back(std::move(s));
    }
    std::stable_sort(sorok_.begin(), sorok_.end(), [](const K81Sor& x, const K81Sor& y) {
        return Collation::hungarian().compare(x.nev, y.nev) < 0;
    });
    return {};
}

Status K81::exportal(shell::FileDialog& dialog) {
    // The employer still in the client table: one another user deleted since the form opened is
    // named, and nothing is asked or written.
    if (auto u = shell::ugyfel_adatok(adatmappa_, aktazon_); !u) {
        p_.message(shell::Ikon::Hiba, ev_.kod, u.error().message);
        return u.error();
    }
    // The flat-rate health contribution's daily amount of the 2005 settings.
    Decimal ehonap;
    {
        const fs::path t = payroll::table_path(adatmappa_, "berbea05");
        auto c = table::Cursor::open(t.string(), table::OpenMode::ReadOnly);
        if (!c) {
            p_.message(shell::Ikon::Figyelmeztetes, ev_.kod, payroll::missing_table_message("berbea05"));
            return Error(ErrorKind::NotFound, payroll::missing_table_message("berbea05"));
        }
        if (c->field_index("ehonap") < 0 || !c->go_top().ok() || c->eof()) {
            const std::string uz = "A 2005. évi bérszámfejtési beállításokban nincs meg az ehonap mező (a tételes egészségügyi "
                                   "hozzájárulás napi összege).";
            p_.message(shell::Ikon::Figyelmeztetes, ev_.kod, uz);
            return Error(ErrorKind::NotFound, uz);
        }
        // Not given yet: nothing is computed from it.
        if (c->record().blank(c->field_index("ehonap"))) {
            const std::string uz = "A 2005. évi bérszámfejtési beállításokban nincs kitöltve az „Eü. hozzájárulás (napi)” értéke (a tételes "
                                   "egészségügyi hozzájárulás napi összege). Töltse ki az Alkalmazottak menü "
                                   "„Bérszámfejtés beállításai” pontjában (2005)!";
            p_.message(shell::Ikon::Figyelmeztetes, ev_.kod, uz);
            return Error(ErrorKind::NotFound, uz);
        }
        ehonap = szam(mezoje(&*c, "ehonap"));
    }
    auto ut = dialog.save("File neve:", shell::impfajlnev({aktazon_ + "_k81_" + honapnev(ho_)}, "imp"), "imp");
    if (!ut || ut->empty()) return Error(ErrorKind::Cancelled, "");
    const shell::ImpFajl f = k81_fajl(ev_, ho_, m_, sorok_, ugyfelnev_, ehonap);
    if (Status st = f.ment(*ut); !st.ok()) {
        p_.message(shell::Ikon::Hiba, "Export", st.error().message);
        return st;
    }
    p_.message(shell::Ikon::Informacio, "Export", "Exportálás a megadott fájlba megtörtént!");
    return {};
}

}  // namespace vexo::taxforms
