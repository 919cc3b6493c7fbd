// The yearly data-supply list of 2004 and 2005.
#include "taxforms/beraszol0405.h"

#include <algorithm>

#include "shell/hordozo.h"
#include "payrollcore/loader/loader.h"
#include "payrollcore/loader/osszesito.h"
#include "platform/core/collation.h"
#include "platform/table/structure.h"
#include "platform/table/fields.h"
#include "shell/helpers.h"
#include "shell/nyexport.h"
#include "taxforms/beraszol08.h"
#include "taxforms/bevstr.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;
using adatszolg::Bevallas;
using adatszolg::Rekord;

namespace {

// The day counts and amounts summed month by month under their own name.
const std::vector<std::string>& osszeg_mezok(int ev) {
    static const std::vector<std::string> kozos = {
        "tappenzn", "fiznszabn", "ledolgnap", "nemtnap", "fizunnepn", "bszn",     "fizigtavn", "euhozzn",
        "alapber",  "fizunnep",  "kiegfiz",   "bruttober", "szjacsok", "szjaalap", "szja",      "nyugjar3",
        "mvalljar", "összeslev", "kifiz",     "tb",        "tbnyj",    "tbeb",     "euhozz",    "bsz",
        "nyj25",    "adojovo",   "kadojovo",  "csalkedv",  "fizszja",  "nyugjarm", "elev",      "oa1",
        "oa2",      "oea1",      "oado1",     "oado2",     "oeado1",   "inga",     "ingado"};
    static const std::vector<std::string> e05 = [] {
        std::vector<std::string> v = kozos;
        v.push_back("ktgvalljar");
        v.push_back("levvalljar");
        return v;
    }();
    const Ev0405* e = ev0405(ev);
    return e && e->valljar ? e05 : kozos;
}

Decimal szamertek(const Rekord& r, std::string_view nev) {
    auto it = r.find(nev);
    return it == r.end() ? Decimal(0) : szam(it->second);
}

bool pipa(const Rekord& r, std::string_view nev) {
    auto it = r.find(nev);
    if (it == r.end()) return false;
    const Value& v = it->second;
    if (v.type() == ValueType::Logical) return v.logical();
    return false;
}


const char* lap_kod(Bevallas b) {
    switch (b) {
    case Bevallas::K30: return "K30";
    case Bevallas::K32: return "K32";
    case Bevallas::K78: return "K78";
    }
    return "";
}

}  // namespace

const std::vector<Ev0405>& evek0405() {
    static const std::vector<Ev0405> v = {
        {2004, "beraszol", {"2004k30", "2004k32"}, true, false},
        {2005, "beraszol2005", {"2005k30", "2005k32", "2005k78"}, false, true},
    };
    return v;
}

const Ev0405* ev0405(int ev) {
    for (const Ev0405& e : evek0405())
        if (e.ev == ev) return &e;
    return nullptr;
}

std::vector<table::FieldDef> ber1_oszlopok0405(int ev) {
    std::vector<table::FieldDef> v = {{"sorsz", 'N', 10}, {"nev", 'C', 30}, {"adoazon", 'C', 10}, {"szulido", 'D', 8}};
    for (const char* n : {"ledolgnap", "nemtnap", "fizunnepn", "bszn", "tappenzn", "fiznszabn", "fizigtavn", "euhozzn"})
        v.push_back({n, 'N', 3});
    for (const char* n : {"alapber", "fizunnep", "kiegfiz", "bruttober", "bruttob1", "bruttob2", "szjacsok", "szjaalap",
                          "szja", "nyugjar", "nyugjar2", "nyugjar3", "mvalljar", "madjar", "összeslev", "kifiz", "tb",
                          "tbnyj", "tbeb", "euhozz", "bsz", "nyj25", "mnyj25"})
        v.push_back({n, 'N', 10});
    for (const char* n : {"adojov", "adojov1", "adojov2"}) v.push_back({n, 'N', 2});
    for (const char* n : {"adojovo", "kadojovo", "csalkedv", "fizszja", "nyugjarm"}) v.push_back({n, 'N', 10});
    v.push_back({"mnytag", 'N', 1});
    for (const char* n : {"mvkiego", "makiego", "oa1", "oa2", "oea1", "oado1", "oado2", "oeado1", "inga", "ingado"})
        v.push_back({n, 'N', 10});
    if (const Ev0405* e = ev0405(ev); e && e->valljar) {
        v.push_back({"levvalljar", 'N', 10});
        v.push_back({"ktgvalljar", 'N', 10});
    }
    v.push_back({"elev", 'N', 10});
    return v;
}

Rekord osszesit0405(const Ev0405& ev, const Dolgozo0405& d, const std::vector<Rekord>& honapok) {
    Rekord out;
    for (const table::FieldDef& f : ber1_oszlopok0405(ev.ev))
        if (f.type == 'N') out[f.name] = Value(Decimal(0));
    out["sorsz"] = Value(Decimal(d.sorsz));
    out["nev"] = Value(d.nev);
    out["adoazon"] = Value(d.adoazon);
    out["szulido"] = Value(d.szulido);
    const bool alap = shell::text::trim(d.mnykod) == "0000";
    auto add = [&](const char* cel, Decimal x) {
        Value& v = out[cel];
        v = Value(v.as_decimal() + x);
    };
    for (const Rekord& h : honapok) {
        const int64_t ho = [&] {
            auto it = h.find("ho");
            return it == h.end() ? int64_t(-1) : table::int_of(it->second);
        }();
        if (ho == 0) {
            if (ev.ho0_napok)
                for (const char* n : {"tappenzn", "fiznszabn"}) add(n, szamertek(h, n));
            continue;
        }
        if (ho < 1 || ho > 12) continue;
        for (const std::string& n : osszeg_mezok(ev.ev)) add(n.c_str(), szamertek(h, n));
        if (alap) {
            add("nyugjar", szamertek(h, "nyugjar") + szamertek(h, "nyugjar2"));
            out["mnytag"] = Value(Decimal(2));
        } else {
            add("nyugjar", szamertek(h, "nyugjar"));
            add("nyugjar2", szamertek(h, "nyugjar2"));
            out["mnytag"] = Value(Decimal(1));
        }
        if (pipa(h, "adojov")) add("adojov", Decimal(1));
    }
    return out;
}

// ---- the list ------------------------------------------------------------------------------------

Lista0405::Lista0405(const Ev0405& ev, shell::Globals& g, shell::Prompter& p) : ev_(ev), g_(g), prompter_(p), ws_(g) {}

Lista0405::~Lista0405() {
    if (!ber1_fajl_.empty() && g_.tempf[0] == ber1_fajl_) g_.tempf[0].clear();
}

Result<std::unique_ptr<Lista0405>> Lista0405::nyit(const Ev0405& ev, const fs::path& adatmappa, const fs::path& ktar,
                                                   shell::Globals& g, shell::Prompter& prompter) {
    std::unique_ptr<Lista0405> l(new Lista0405(ev, g, prompter));
    l->adatmappa_ = adatmappa;
    l->ktar_ = ktar;
    l->lapok_ = adatszolg::rekordtablak(ev.ev);
    // The record tables of the year; the dictionary is the program's.
    {
        auto bevstr = bevstr_megnyit(adatmappa);
        if (!bevstr) return bevstr.error();
        l->jegyzetek_ = std::make_unique<shell::LockNotes>(adatmappa, ev.nev);
        Status st = adatszolg::rekordtablak_keszit(ktar, *bevstr, ev.ev, l->jegyzetek_.get());
        if (!st.ok()) {
            if (st.error().kind != ErrorKind::Locked) return st.error();
            // The K30 table is widened at a later opening; the list works on it as it is.
            prompter.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, st.error().message);
        }
    }
    // The work table.
    auto ber1 = table::create_temp(adatmappa.string(), ber1_oszlopok0405(ev.ev));
    if (!ber1) return Error(ber1.error().kind, "A munkatábla nem hozható létre: " + ber1.error().message);
    l->ber1_fajl_ = fs::path(ber1->path()).filename().string();
    l->ber1_ = &l->ws_.own("ber1", std::move(*ber1));
    g.tempf[0] = l->ber1_fajl_;

    struct Nyitando {
        std::string alias;
        fs::path ut;
        bool kell;
    };
    const std::vector<Nyitando> tablak = {
        {"ber", ktar / "ber.dbf", true},           {"alkalm", ktar / "alkalm.dbf", true},
        {"vallalk", adatmappa / "vallalk.dbf", false}, {"conf", adatmappa / "conf.dbf", false},
        {"csalkedv", adatmappa / "csalk04.dbf", false},
    };
    for (const Nyitando& t : tablak) {
        auto c = table::Cursor::open(t.ut.string(), table::OpenMode::ReadOnly);
        if (!c) {
            if (t.kell)
                return Error(c.error().kind,
                             "A(z) " + t.ut.filename().string() + " tábla nem nyitható meg: " + c.error().message);
            continue;
        }
        table::Cursor& k = l->ws_.own(t.alias, std::move(*c));
        if (t.alias == "ber") (void)k.set_order("ho");
        (void)k.go_top();
    }
    if (auto bs = table::Cursor::open((adatmappa / "berstat.dbf").string(), table::OpenMode::ReadOnly)) {
        (void)l->ws_.relate("berstat", std::move(*bs), {"skod"}, "alkalm", {"alkstat"});
    }
    for (const adatszolg::Rekordtabla& t : l->lapok_) {
        auto c = table::Cursor::open((ktar / t.fajl).string(), table::OpenMode::Shared);
        if (!c) return Error(c.error().kind, "A(z) " + t.fajl + " tábla nem nyitható meg: " + c.error().message);
        VEXO_TRY(c->set_buffering(table::Buffering::TableOptimistic));
        l->tablak_.push_back(&l->ws_.own(t.alias, std::move(*c)));
        // Noted while the list is open, so that a copy that must alter the table names us.
        (void)l->jegyzetek_->hold_open(ktar / t.fajl);
    }
    VEXO_TRY(lista_munkaertekek(l->ws_));

    // The employees in the register's name order, one row per record.
    table::Cursor* a = l->ws_.cursor("alkalm");
    const Status st = rekordonkent(*a, [&](const table::Record& r, uint32_t recno) -> Status {
        auto p = payroll::checked_person_from(r);
        if (!p) return p.error();
        l->dolgozok_.push_back({p->sorsz, p->nev, p->adoazon, p->mnykod, p->szulido, recno});
        return {};
    });
    if (!st.ok()) return Error(st.error().kind, "Sérült tábla: alkalm.dbf\n" + st.error().message);
    std::stable_sort(l->dolgozok_.begin(), l->dolgozok_.end(), [](const Dolgozo0405& x, const Dolgozo0405& y) {
        return Collation::hungarian().compare(x.nev, y.nev) < 0;
    });
    auto k = payroll::printlist::Kulcsos::nyit(*l->ws_.cursor("ber"), "sorsz");
    if (!k) return k.error();
    l->ber_kulcs_ = std::make_unique<payroll::printlist::Kulcsos>(std::move(*k));
    return l;
}

std::string Lista0405::lap_felirat(int lap) const {
    return std::to_string(ev_.ev) + lap_kod(lapok_[size_t(lap)].bevallas);
}

std::string Lista0405::fajl_gomb(int lap) const { return lap_felirat(lap) + " adatszolgáltatás elkészítése"; }

void Lista0405::set_lap(int lap) {
    if (lap >= 0 && lap < int(lapok_.size())) lap_ = lap;
}

std::vector<LapSor0405> Lista0405::sorok(int lap) const {
    std::vector<LapSor0405> v;
    auto c = tablak_[size_t(lap)]->again();
    if (!c) return v;
    const char* azon = lapok_[size_t(lap)].bevallas == Bevallas::K30 ? "fdadoazon" : "fdadoszam";
    if (!c->go_top().ok()) return v;
    while (!c->eof()) {
        v.push_back({table::int_of(mezoje(&*c, "fsorszam")), szoveg(mezoje(&*c, "fjelleg")), szoveg(mezoje(&*c, "fdnev")),
                     szoveg(mezoje(&*c, azon)), c->recno()});
        if (!c->skip().ok()) break;
    }
    return v;
}

std::optional<uint32_t> Lista0405::rekord(int lap, int64_t sorsz) const {
    for (const LapSor0405& s : sorok(lap))
        if (s.fsorszam == sorsz) return s.recno;
    return std::nullopt;
}

std::string Lista0405::rogzito_felirat(int64_t sorsz) const {
    return rekord(lap_, sorsz) ? "Adatok módosítása" : "Adatok rögzítése";
}

Status Lista0405::osszesit(const Dolgozo0405& d) {
    table::Cursor* a = ws_.cursor("alkalm");
    VEXO_TRY(a->go_to(d.recno));
    auto recnok = ber_kulcs_->rekordok(d.sorsz);
    if (!recnok) return recnok.error();
    table::Cursor& c = ber_kulcs_->cursor();
    const table::Schema& sch = c.schema();
    std::vector<std::pair<int, std::string>> mezok;
    std::vector<std::string> kell = osszeg_mezok(ev_.ev);
    for (const char* n : {"ho", "adojov", "nyugjar", "nyugjar2"}) kell.push_back(n);
    for (const std::string& n : kell)
        if (const int i = sch.find(n); i >= 0) mezok.emplace_back(i, n);
    std::vector<Rekord> honapok;
    honapok.reserve(recnok->size());
    for (uint32_t rn : *recnok) {
        VEXO_TRY(c.go_to(rn));
        Rekord r;
        for (const auto& [i, n] : mezok) {
            auto v = c.get(i);
            if (!v) return Error(v.error().kind, "Sérült tábla: ber.dbf\n" + v.error().message);
            r.emplace(n, std::move(*v));
        }
        honapok.push_back(std::move(r));
    }
    const Rekord ossz = osszesit0405(ev_, d, honapok);
    table::FieldValues fv;
    fv.reserve(ossz.size());
    for (const auto& [n, v] : ossz) fv.emplace_back(n, v);
    VEXO_TRY(ber1_->go_top());
    while (!ber1_->eof()) {
        VEXO_TRY(ber1_->delete_record());
        VEXO_TRY(ber1_->skip());
    }
    VEXO_TRY(ber1_->append(fv));
    ws_.select("ber1");
    return {};
}

Result<bool> Lista0405::elokeszit(const Dolgozo0405& d) {
    VEXO_TRY(osszesit(d));
    if (lapok_[size_t(lap_)].bevallas == Bevallas::K78) {
        const Decimal v = szam(mezoje(ber1_, "ktgvalljar")) + szam(mezoje(ber1_, "levvalljar"));
        if (v <= Decimal(0) &&
            !prompter_.question(shell::Ikon::Kerdes, "2005K78",
                                "Ennek a dolgozónak (" + d.nev + ") nem lett vállalkozói járulék számfejtve. Folytassuk?",
                                false))
            return false;
    }
    return true;
}

Status Lista0405::torol(const Dolgozo0405& d) {
    const Bevallas b = lapok_[size_t(lap_)].bevallas;
    const std::string mi = b == Bevallas::K30 ? " K30-as nyomtatványát?" : b == Bevallas::K32 ? " K32-es nyomtatványát?"
                                                                                             : " K78-as nyomtatványát?";
    if (!prompter_.question(shell::Ikon::Kerdes, "Törlés", "Biztosan törölni szeretné " + d.nev + mi, false))
        return Error(ErrorKind::Cancelled, "");
    table::Cursor& t = *tablak_[size_t(lap_)];
    VEXO_TRY(t.go_top());
    while (!t.eof()) {
        if (table::int_of(mezoje(&t, "fsorszam")) == d.sorsz) VEXO_TRY(t.delete_record());
        VEXO_TRY(t.skip());
    }
    Status st = t.write_back();
    if (!st.ok()) {
        t.revert();
        if (st.error().kind == ErrorKind::Conflict)
            return Error(ErrorKind::Conflict, "A(z) " + lapok_[size_t(lap_)].fajl +
                                                  " táblát közben más felhasználó módosította, a törlés nem történt "
                                                  "meg. Próbálja újra!");
        return st;
    }
    return {};
}

Status Lista0405::fajlok(int lap, shell::FileDialog& dialog, shell::Adathordozo& hordozo,
                         const std::vector<fs::path>& helyek) {
    const Bevallas b = lapok_[size_t(lap)].bevallas;
    const std::string cim = b == Bevallas::K30 ? "K30-as adatszolgáltatás"
                            : b == Bevallas::K32 ? "K32-es adatszolgáltatás"
                                                 : "K78-as adatszolgáltatás";
    auto hely = shell::hely_valaszt(
        {cim, "Az adatszolgáltatást floppyra szeretné elkészíteni? Ha a NEM-et választja, a megjelenő listából "
              "válassza ki az adatszolgáltatás könyvtárát!"},
        prompter_, dialog, hordozo, helyek);
    if (!hely) return Error(ErrorKind::Cancelled, "");
    return fajlok_ide(lap, *hely);
}

Status Lista0405::fajlok_ide(int lap, const fs::path& cel) {
    const adatszolg::Rekordtabla& t = lapok_[size_t(lap)];
    const std::string cim = std::string(lap_kod(t.bevallas)) + " adatszolgáltatás";
    auto uzen = [&](const Error& e) {
        prompter_.message(shell::Ikon::Hiba, cim, e.message);
        return e;
    };
    // The files are the client's: one the client table lacks (another user deleted it) is named,
    // and nothing is written.
    if (auto u = shell::ugyfel_adatai(ws_); !u) return uzen(u.error());
    // What other users wrote back is read; this user's own pending changes are none here.
    auto c = tablak_[size_t(lap)]->again();
    if (!c) return uzen(c.error());
    auto rekordok = adatszolg::rekordok_olvas(*c);
    if (!rekordok) return uzen(rekordok.error());
    auto fajlok = adatszolg::keszit(ev_.ev, t.bevallas, *rekordok);
    if (!fajlok) return uzen(fajlok.error());
    Status st = adatszolg::adatszolg_ir(cel, *fajlok);
    if (!st.ok()) return uzen(st.error());
    prompter_.message(shell::Ikon::Informacio, cim,
                      std::string(t.bevallas == Bevallas::K32
                                      ? "A fájlok elkészültek, a következő könyvtárban találhatóak:"
                                      : "A fájl elkészült, a következő könyvtárban található:") +
                          "\n\n" + cel.string());
    return {};
}

}  // namespace vexo::taxforms
