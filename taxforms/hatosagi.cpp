#include "taxforms/hatosagi.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "payrollcore/loader/loader.h"
#include "platform/table/cursor.h"
#include "platform/table/fields.h"
#include "platform/years/evtabla.h"
#include "shell/abevexport.h"
#include "shell/hatosagi.h"
#include "shell/nyexport.h"
#include "shell/ugyfeltabla.h"
#include "taxforms/adatkisero.h"
#include "taxforms/ber0405urlap.h"
#include "taxforms/beraszol0405.h"
#include "taxforms/beraszol08.h"
#include "taxforms/beraszolost.h"
#include "taxforms/bev08.h"
#include "taxforms/bev08ev.h"
#include "taxforms/igazolas.h"
#include "taxforms/k81.h"
#include "taxforms/m30.h"
#include "taxforms/ostermelo.h"
#include "taxforms/t1031.h"
#include "taxforms/urlapok.h"

namespace vexo::taxforms {

namespace {

namespace fs = std::filesystem;
using shell::ExportFuttatas;
using shell::HatosagiExport;

Status hiba(ExportFuttatas& f, const Error& e) {
    if (e.kind != ErrorKind::Cancelled && !e.message.empty())
        f.prompter.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
    return e;
}

fs::path konyvek(const ExportFuttatas& f) { return f.adatmappa / f.g.ktar; }

std::optional<std::string> mappa(ExportFuttatas& f) { return f.dialog.folder("Mappa kiválasztása"); }

// ---- the monthly declarations ----

// The first employee's January as the payroll month hands it over to the declaration.
Result<payroll::Atadas08> januar(const Ev08& ev, const fs::path& k) {
    payroll::Atadas08 a;
    a.honap = 1;
    a.berbol = true;
    a.rekordokkal = true;
    auto alk = table::Cursor::open((k / "alkalm.dbf").string(), table::OpenMode::ReadOnly);
    if (!alk) return alk.error();
    VEXO_TRY(alk->go_top());
    if (alk->eof()) return Error(ErrorKind::NotFound, "A könyvekben nincs alkalmazott.");
    const int64_t sorsz = payroll::person_from(alk->record()).sorsz;
    a.alkalm = {alk->path(), alk->recno()};
    a.sorsz = sorsz;
    a.kiesoido = (k / "kiesoido.dbf").string();
    // The month's record of the payroll and of the income lines (none: past the last record).
    auto honapja = [&](const fs::path& p) -> Result<payroll::Atadas08::Rekord> {
        auto c = table::Cursor::open(p.string(), table::OpenMode::ReadOnly);
        if (!c) return c.error();
        auto van = c->locate([&](const table::Record& r) {
            return table::int_of(r, "sorsz") == sorsz && table::int_of(r, "ho") == 1;
        });
        if (!van) return van.error();
        return payroll::Atadas08::Rekord{c->path(), *van ? c->recno() : 0};
    };
    auto b = honapja(k / ev.ber);
    if (!b) return b.error();
    a.ber = *b;
    if (auto j = honapja(k / "berjov.dbf")) a.berjov = *j;
    return a;
}

// The declaration of January of the first employee, opened as the payroll month opens it and
// filled; its tables and workspace are the caller's to keep while it is open.
struct Nyitott08 {
    shell::Workspace ws;
    std::unique_ptr<Tablak08> tablak;
    std::unique_ptr<Urlap08> urlap;
    explicit Nyitott08(const shell::Globals& g) : ws(g) {}
};

Result<std::unique_ptr<Nyitott08>> nyit08(const Ev08& ev, ExportFuttatas& f) {
    auto a = januar(ev, konyvek(f));
    if (!a) return a.error();
    auto n = std::make_unique<Nyitott08>(f.g);
    auto ktar = munkaterulet08(n->ws, ev, *a, f.adatmappa, f.g);
    if (!ktar) return ktar.error();
    auto u = shell::ugyfel_adatai(n->ws);
    if (!u) return u.error();
    const Nevreszek08 nevek{u->nev_t, u->nev_v, u->nev_k};
    auto t = Tablak08::nyit(ev, f.adatmappa, *ktar, nullptr, &nevek);
    if (!t) return t.error();
    n->tablak = std::move(*t);
    auto sz = szabaly08_betolt(ev, f.adatmappa);
    if (!sz) return sz.error();
    auto m = Urlap08::nyit(n->ws, *n->tablak, *sz, ev.ev, 1, true, f.prompter);
    if (!m) return m.error();
    n->urlap = std::move(*m);
    VEXO_TRY(n->urlap->feltolt());
    return n;
}

Status egyedi08(const Ev08& ev, ExportFuttatas& f) {
    auto n = nyit08(ev, f);
    if (!n) return hiba(f, n.error());
    f.nyitva();
    return (*n)->urlap->exportal(f.dialog, shell::abevbeallitas(f.adatmappa));
}

// The month list on January, January's declaration of the first employee stored first.
Result<std::unique_ptr<Lista08>> lista08(const Ev08& ev, ExportFuttatas& f) {
    {
        auto n = nyit08(ev, f);
        if (!n) return n.error();
        VEXO_TRY((*n)->urlap->ment());
    }
    auto l = Lista08::nyit(ev, f.adatmappa, konyvek(f), f.g, f.prompter);
    if (!l) return l.error();
    VEXO_TRY((*l)->set_honap(1));
    return l;
}

void bevallasok(std::vector<HatosagiExport>& v) {
    for (const Ev08* e : evek08()) {
        const Ev08& ev = *e;
        v.push_back({ev.kod + " (" + ev.urlap + ")", ev.ev, [&ev](ExportFuttatas& f) { return egyedi08(ev, f); }});
        if (ev.lista.empty()) continue;
        v.push_back({ev.rovid + "A (" + ev.lista + ")", ev.ev, [&ev](ExportFuttatas& f) -> Status {
                         auto l = lista08(ev, f);
                         if (!l) return hiba(f, l.error());
                         f.nyitva();
                         return (*l)->lap_a(f.dialog, shell::abevbeallitas(f.adatmappa));
                     }});
        v.push_back({ev.rovid + " csoportos (" + ev.lista + ")", ev.ev, [&ev](ExportFuttatas& f) -> Status {
                         auto l = lista08(ev, f);
                         if (!l) return hiba(f, l.error());
                         f.nyitva();
                         auto m = mappa(f);
                         if (!m) return Error(ErrorKind::Cancelled, "");
                         return (*l)->csoportos(*m, shell::abevbeallitas(f.adatmappa));
                     }});
    }
}

// ---- the forms of the menu of one year ----

// The years whose menu opens the form.
std::vector<int> menu_evei(std::string_view urlap) {
    std::vector<int> v;
    for (const years::Ev& e : years::tabla())
        if (e.menu_urlapja(urlap)) v.push_back(e.ev);
    return v;
}

void ostermelok(std::vector<HatosagiExport>& v) {
    for (const years::Ev& e : years::tabla()) {
        const OstEv* o = ost_ev(e.ev);
        if (!o) continue;
        v.push_back({o->urlap + " őstermelőknek", o->ev, [o](ExportFuttatas& f) -> Status {
                         auto l = OstLista::nyit(*o, f.adatmappa, konyvek(f), f.g, f.prompter);
                         if (!l) return hiba(f, l.error());
                         (*l)->set_honap(1);
                         VEXO_TRY((*l)->uj_sor());
                         // One producer, typed as a user types him: his name and tax identifier.
                         for (size_t i = 0; i < (*l)->oszlopok().size(); ++i) {
                             const std::string& m = (*l)->oszlopok()[i].mezo;
                             if (m == "nevv") (void)(*l)->beir(0, int(i), Value("Termelő"));
                             if (m == "nevk") (void)(*l)->beir(0, int(i), Value("Tamás"));
                         }
                         f.nyitva();
                         auto m = mappa(f);
                         if (!m) return Error(ErrorKind::Cancelled, "");
                         return (*l)->exportal(*m, shell::abevbeallitas(f.adatmappa));
                     }});
    }
}

void k81(std::vector<HatosagiExport>& v) {
    for (const years::Ev& e : years::tabla()) {
        const K81Ev* k = k81_ev(e.ev);
        if (!k) continue;
        v.push_back({k->kod, k->ev, [k](ExportFuttatas& f) -> Status {
                         auto m = K81::nyit(*k, f.adatmappa, konyvek(f), f.g, f.prompter);
                         if (!m) return hiba(f, m.error());
                         VEXO_TRY((*m)->set_honap(1));
                         f.nyitva();
                         return (*m)->exportal(f.dialog);
                     }});
    }
}

void t1031(std::vector<HatosagiExport>& v) {
    for (int ev : menu_evei("06t1031"))
        v.push_back({"06T1031", ev, [](ExportFuttatas& f) -> Status {
                         auto m = T1031::nyit(f.adatmappa, konyvek(f), f.g, f.prompter);
                         if (!m) return hiba(f, m.error());
                         (*m)->mind(true);
                         f.nyitva();
                         // The older form program is not started: its notice stands in for it.
                         return (*m)->exportal(f.dialog, shell::abevbeallitas(f.adatmappa),
                                               [](const shell::Parancs&) { return Status{}; });
                     }});
}

// A certificate or record form opened in a workspace, filled, and its export pressed.
Status igazolas_export(const IgazolasLeiras& leiras, shell::Workspace& ws, ExportFuttatas& f) {
    auto m = Igazolas::nyit(leiras, ws, f.g, f.adatmappa, f.prompter);
    if (!m) return hiba(f, m.error());
    if (Status st = (*m)->feltolt(); !st.ok()) return hiba(f, st.error());
    f.nyitva();
    return (*m)->exportal(f.dialog, f.prompter);
}

void adatszolgaltatasok(std::vector<HatosagiExport>& v) {
    for (const Ev0405& e : evek0405()) {
        const Ev0405* ev = &e;
        for (size_t lap = 0; lap < ev->urlapok.size(); ++lap) {
            auto nyit = [ev, lap](ExportFuttatas& f) -> Result<std::unique_ptr<Lista0405>> {
                auto l = Lista0405::nyit(*ev, f.adatmappa, konyvek(f), f.g, f.prompter);
                if (!l) return l.error();
                (*l)->set_lap(int(lap));
                return l;
            };
            // The employee's record form, as "Adatok rögzítése" opens it in the list's workspace.
            v.push_back({ev->urlapok[lap] + " (" + ev->nev + ")", ev->ev, [nyit, ev, lap](ExportFuttatas& f) -> Status {
                             auto l = nyit(f);
                             if (!l) return hiba(f, l.error());
                             if ((*l)->dolgozok().empty()) return hiba(f, Error(ErrorKind::NotFound, "Nincs alkalmazott."));
                             auto kell = (*l)->elokeszit((*l)->dolgozok().front());
                             if (!kell) return hiba(f, kell.error());
                             if (!*kell) return Error(ErrorKind::Cancelled, "");
                             const IgazolasLeiras* leiras = ber0405_urlap(ev->urlapok[lap]);
                             if (!leiras) return hiba(f, Error(ErrorKind::NotFound, ev->urlapok[lap]));
                             return igazolas_export(*leiras, (*l)->ws(), f);
                         }});
            v.push_back({ev->urlapok[lap] + " fájljai (" + ev->nev + ")", ev->ev, [nyit, lap](ExportFuttatas& f) -> Status {
                             auto l = nyit(f);
                             if (!l) return hiba(f, l.error());
                             f.nyitva();
                             auto m = mappa(f);
                             if (!m) return Error(ErrorKind::Cancelled, "");
                             return (*l)->fajlok_ide(int(lap), *m);
                         }});
        }
    }
    // The covers, from the menu in a workspace of their own.
    for (const std::string& nev : kisero_nevek())
        for (int ev : menu_evei(nev))
            v.push_back({nev, ev, [nev](ExportFuttatas& f) -> Status {
                             shell::Workspace ws(f.g);
                             if (Status st = shell::ugyfel_tablak(ws, f.adatmappa, f.g); !st.ok()) return hiba(f, st.error());
                             return igazolas_export(*kisero_urlap(nev), ws, f);
                         }});
}

}  // namespace

void register_taxforms_exportok() {
    shell::hatosagi_export_bejegyez("Havi adatszolgáltatás", [](const fs::path&) -> Result<std::vector<HatosagiExport>> {
        std::vector<HatosagiExport> v;
        bevallasok(v);
        return v;
    });
    shell::hatosagi_export_bejegyez("Adatszolgáltatások", [](const fs::path&) -> Result<std::vector<HatosagiExport>> {
        std::vector<HatosagiExport> v;
        ostermelok(v);
        k81(v);
        t1031(v);
        adatszolgaltatasok(v);
        return v;
    });
    // The income certificate in the print list's workspace: its two files.
    const auto m30 = [](bool szja) {
        return [szja](shell::Workspace& ws, ExportFuttatas& f) -> Status {
            M30::Kornyezet env{f.g, f.prompter, f.adatmappa, f.ma};
            env.jogviszonykiv = [](const std::vector<payroll::AlkSor>&, payroll::Kijeloles&) { return true; };
            env.varj = [](int) {};
            auto m = M30::nyit(ws, env);
            if (!m) return hiba(f, m.error());
            if (Status st = (*m)->feltolt(); !st.ok()) return hiba(f, st.error());
            f.nyitva();
            const shell::AbevBeallitas abev = shell::abevbeallitas(f.adatmappa);
            return szja ? (*m)->export_szja(f.dialog, abev) : (*m)->export_m30(f.dialog, abev);
        };
    };
    for (const years::Ev& e : years::tabla())
        if (!e.m30.empty()) {
            shell::urlap_export_bejegyez(std::string(e.m30), {"21M30 exp.", m30(false)});
            shell::urlap_export_bejegyez(std::string(e.m30), {"21SZJA exp.", m30(true)});
        }
    // The certificates and record forms that export, wherever they are opened in a workspace.
    for (const std::string& nev : urlap_nevek())
        if (const IgazolasLeiras* l = urlap(nev); l && l->abev)
            shell::urlap_export_bejegyez(nev, {"Exportálás ABEV-be", [l](shell::Workspace& ws, ExportFuttatas& f) {
                                                   return igazolas_export(*l, ws, f);
                                               }});
}

}  // namespace vexo::taxforms
