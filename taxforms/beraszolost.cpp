// The screen of the producers' declarations.
#include "taxforms/beraszolost.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/core/whole.h"
#include "platform/table/fields.h"
#include "platform/table/structure.h"
#include "platform/years/evtabla.h"
#include "shell/adoszvizsg.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/impfajl.h"
#include "shell/kimutatas_view.h"
#include "shell/nyexport.h"
#include "shell/sajcontrol.h"
#include "taxforms/ablakreszek.h"
#include "taxforms/bev08ev.h"
#include "taxforms/olvaso.h"

namespace vexo::taxforms {

namespace fs = std::filesystem;

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

std::vector<table::FieldDef> mezok(const OstEv& e) {
    std::vector<table::FieldDef> f = {
        {"adoazon", 'C', 10, 0},   {"neme", 'N', 1, 0},      {"allamp", 'C', e.allamp_hossz, 0},
        {"ostigszam", 'C', 7, 0},  {"csalgszam", 'C', 10, 0}, {"ostregszam", 'C', 10, 0},
        {"nev", 'C', 40, 0},       {"nevt", 'C', 8, 0},       {"nevv", 'C', 40, 0},
        {"nevk", 'C', 40, 0},      {"szulnev", 'C', 40, 0},   {"anyjaneve", 'C', 40, 0},
        {"szulido", 'D', 8, 0},    {"szulhely", 'C', 30, 0},  {"alap4", 'N', 10, 0},
        {"ado4", 'N', 10, 0},      {"alap12", 'N', 10, 0},    {"ado12", 'N', 10, 0},
        {"tajszam", 'C', 9, 0},    {"partkod", 'N', 6, 0},
    };
    if (e.atalany) f.push_back({"atalany", 'L', 1, 0});
    f.push_back({"elmarad", 'C', 1, 0});
    return f;
}

table::FieldValues ertekek(const OstSor& s, bool atalany) {
    table::FieldValues v = {
        {"adoazon", Value(s.adoazon)},     {"neme", Value(Decimal(s.neme))},   {"allamp", Value(s.allamp)},
        {"ostigszam", Value(s.ostigszam)}, {"csalgszam", Value(s.csalgszam)},  {"ostregszam", Value(s.ostregszam)},
        {"nev", Value(s.nev)},             {"nevt", Value(s.nevt)},            {"nevv", Value(s.nevv)},
        {"nevk", Value(s.nevk)},           {"szulnev", Value(s.szulnev)},      {"anyjaneve", Value(s.anyjaneve)},
        {"szulido", Value(s.szulido)},     {"szulhely", Value(s.szulhely)},    {"alap4", Value(s.alap4)},
        {"ado4", Value(s.ado4)},           {"alap12", Value(s.alap12)},        {"ado12", Value(s.ado12)},
        {"tajszam", Value(s.tajszam)},     {"partkod", Value(Decimal(s.partkod))}, {"elmarad", Value(s.elmarad)},
    };
    if (atalany) v.push_back({"atalany", Value(s.atalany)});
    return v;
}

}  // namespace

Result<std::unique_ptr<OstLista>> OstLista::nyit(const OstEv& ev, const fs::path& adatmappa, const fs::path& ktar,
                                                 const shell::Globals& g, shell::Prompter& prompter) {
    std::unique_ptr<OstLista> l(new OstLista(ev, g, prompter));
    l->adatmappa_ = adatmappa;
    l->ktar_ = ktar;
    auto c = table::create_temp(".", mezok(ev));
    if (!c) return Error(c.error().kind, "A munkatábla nem hozható létre: " + c.error().message);
    l->m0708_.emplace(std::move(*c));
    l->oszlopok_ = {{"Előnév", "nevt"},        {"Vezetéknév", "nevv"},    {"Keresztnév", "nevk"},
                    {"Adóazonosító", "adoazon"}, {"Neme", "neme"},         {"Államp.", "allamp"},
                    {"Őst.ig.szám", "ostigszam"}, {"Csal.gazd.szám", "csalgszam"}, {"Reg.szám.", "ostregszam"},
                    {"Szül.név", "szulnev"},    {"Anyja neve", "anyjaneve"}, {"Szül.hely", "szulhely"},
                    {"Szül.idő", "szulido"},    {"TAJ", "tajszam"}};
    if (ev.atalany) l->oszlopok_.push_back({"Átalánya.", "atalany"});
    if (ev.ket_kulcs) {
        l->oszlopok_.push_back({"4%-os alap", "alap4"});
        l->oszlopok_.push_back({"4%-os adó", "ado4"});
        l->oszlopok_.push_back({"12%-os alap", "alap12"});
        l->oszlopok_.push_back({"12%-os adó", "ado12"});
    } else {
        l->oszlopok_.push_back({"Kifizetés", "alap4"});
    }
    l->oszlopok_.push_back({"Lev.elm.kód", "elmarad"});
    return l;
}

Status OstLista::urit() {
    for (uint32_t r : recnok_) {
        VEXO_TRY(m0708_->go_to(r));
        VEXO_TRY(m0708_->delete_record());
    }
    recnok_.clear();
    return {};
}

void OstLista::set_honap(int ho) {
    ho_ = ho;
    (void)urit();
}

Status OstLista::feltolt() {
    VEXO_TRY(urit());
    std::vector<cashbook::Bejegyzes> tetelek;
    VEXO_TRY(cashbook::konyv_olvas((ktar_ / "vexo.dbf").string(), cashbook::KonyvOlvaso::kSzovegek,
                                   [&](const cashbook::Bejegyzes& b) {
                                       tetelek.push_back(b);
                                       return Status{};
                                   }));
    // A partner table that cannot be read is told: without it every row would lack the
    // producer's data.
    std::map<int, OstPartner> partnerek;
    {
        auto p = table::Cursor::open((ktar_ / "partner.dbf").string(), table::OpenMode::Shared);
        if (!p) return Error(p.error().kind, "A partnertörzs (partner.dbf) nem nyitható meg: " + p.error().message);
        auto r = rekordok(*p, "", Value(),
                          {"partazon", "partnev", "adoazon", "neme", "allamp", "nev_t", "nev_v", "nev_k", "szulnev",
                           "anyjaneve", "szulhely", "szulido", "tajszam", "ostigszam", "csalgszam", "ostregszam",
                           "ostatalany"});
        if (!r) return r.error();
        for (size_t i = 0; i < r->size(); ++i) {
            OstPartner q;
            q.partazon = int(vexo::int_of(szam(r->get(i, "partazon"))));
            q.partnev = szoveg(r->get(i, "partnev"));
            q.adoazon = szoveg(r->get(i, "adoazon"));
            q.neme = int(vexo::int_of(szam(r->get(i, "neme"))));
            q.allamp = szoveg(r->get(i, "allamp"));
            q.nev_t = szoveg(r->get(i, "nev_t"));
            q.nev_v = szoveg(r->get(i, "nev_v"));
            q.nev_k = szoveg(r->get(i, "nev_k"));
            q.szulnev = szoveg(r->get(i, "szulnev"));
            q.anyjaneve = szoveg(r->get(i, "anyjaneve"));
            q.szulhely = szoveg(r->get(i, "szulhely"));
            q.szulido = datum(r->get(i, "szulido"));
            q.tajszam = szoveg(r->get(i, "tajszam"));
            q.ostigszam = szoveg(r->get(i, "ostigszam"));
            q.csalgszam = szoveg(r->get(i, "csalgszam"));
            q.ostregszam = szoveg(r->get(i, "ostregszam"));
            q.ostatalany = table::bool_of(r->get(i, "ostatalany"));
            partnerek.emplace(q.partazon, q);
        }
    }
    OstKulcs kulcs;
    if (ev_.ket_kulcs) {
        auto c = table::Cursor::open((adatmappa_ / "berszabaly.dbf").string(), table::OpenMode::ReadOnly);
        if (!c) return Error(c.error().kind, "A bérszabályok (berszabaly.dbf) nem nyithatók meg: " + c.error().message);
        auto r = rekordok(*c, "ev", Value(std::to_string(ev_.ev)), {"kulcs", "kod", "ertek"});
        if (!r) return r.error();
        for (size_t i = 0; i < r->size(); ++i) {
            if (szoveg(r->get(i, "kulcs")) != "OSTADO") continue;
            if (szoveg(r->get(i, "kod")) == "07") kulcs.ado4 = szam(r->get(i, "ertek"));
            if (szoveg(r->get(i, "kod")) == "08") kulcs.ado12 = szam(r->get(i, "ertek"));
        }
        if (kulcs.ado4.is_zero() || kulcs.ado12.is_zero())
            return Error(ErrorKind::Invalid, "A bérszabályokból (berszabaly.dbf) hiányzik a(z) " +
                                                 std::to_string(ev_.ev) + ". év őstermelői adókulcsa (OSTADO).");
    }
    for (const OstSor& s : ost_feltolt(ev_, ho_, tetelek, partnerek, kulcs)) {
        if (Status st = m0708_->append(ertekek(s, ev_.atalany)); !st.ok()) {
            // A row the list cannot hold: no half of the month stays to be exported.
            (void)urit();
            return Error(st.error().kind, "A(z) " + shell::text::trim(s.nev) +
                                              " sora nem vehető fel a listába: " + st.error().message);
        }
        recnok_.push_back(m0708_->recno());
    }
    return {};
}

Status OstLista::uj_sor() {
    OstSor s;
    s.neme = 1;
    VEXO_TRY(m0708_->append(ertekek(s, ev_.atalany)));
    recnok_.push_back(m0708_->recno());
    return {};
}

Status OstLista::torol(int sor) {
    if (sor < 0 || sor >= sorok()) return {};
    VEXO_TRY(m0708_->go_to(recnok_[size_t(sor)]));
    VEXO_TRY(m0708_->delete_record());
    recnok_.erase(recnok_.begin() + sor);
    return {};
}

Value OstLista::mezo(uint32_t recno, const std::string& f) const {
    auto& c = const_cast<table::Cursor&>(*m0708_);
    if (!c.go_to(recno).ok()) return Value();
    auto v = c.get(f);
    return v ? *v : Value();
}

Value OstLista::cella(int sor, int oszlop) const {
    if (sor < 0 || sor >= sorok()) return Value();
    Value v = mezo(recnok_[size_t(sor)], oszlopok_[size_t(oszlop)].mezo);
    if (v.is_text()) return Value(shell::text::trim(v.text()));
    return v;
}

bool OstLista::piros(int sor) const {
    return sor >= 0 && sor < sorok() && szam(mezo(recnok_[size_t(sor)], "partkod")).is_zero();
}

bool OstLista::beir(int sor, int oszlop, const Value& v) {
    if (sor < 0 || sor >= sorok()) return true;
    const std::string& f = oszlopok_[size_t(oszlop)].mezo;
    Value ertek = v;
    bool marad = true;
    const std::string t = v.is_text() ? shell::text::trim(v.text()) : szoveg(v);
    if (f == "adoazon" && !shell::adoszvizsg(t))
        prompter_.message(shell::Ikon::Figyelmeztetes, kCimHibasAdat, "Hibás adóazonosító!");
    if (f == "tajszam" && !shell::tajvizsg(t))
        prompter_.message(shell::Ikon::Figyelmeztetes, kCimHibasAdat, "Hibás TAJ szám!");
    if (f == "neme") {
        const Decimal n = szam(v);
        if (n != Decimal(1) && n != Decimal(2)) {
            prompter_.message(shell::Ikon::Figyelmeztetes, "Hibás érték", kOstNeme);
            ertek = Value(Decimal(1));
            marad = false;
        }
    }
    if (f == "elmarad" && !t.empty() && t != ev_.elmarad) {
        prompter_.message(shell::Ikon::Figyelmeztetes, "Hibás érték", ost_elmarad_uzenet(ev_));
        ertek = Value(std::string());
        marad = false;
    }
    Status st = m0708_->go_to(recnok_[size_t(sor)]);
    if (st.ok()) st = m0708_->set(f, ertek);
    if (!st.ok()) {
        // A value the work list cannot hold is told; the cell keeps what it had.
        prompter_.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem,
                          "A(z) " + oszlopok_[size_t(oszlop)].fejlec + " oszlopba írt érték nem tárolható: " +
                              st.error().message);
        return false;
    }
    return marad;
}

std::vector<OstSor> OstLista::sorok_ertekei() const {
    std::vector<OstSor> v;
    for (uint32_t r : recnok_) {
        auto s = [&](const char* f) { return szoveg(mezo(r, f)); };
        auto n = [&](const char* f) { return szam(mezo(r, f)); };
        OstSor o;
        o.adoazon = s("adoazon");
        o.neme = int(vexo::int_of(n("neme")));
        o.allamp = s("allamp");
        o.ostigszam = s("ostigszam");
        o.csalgszam = s("csalgszam");
        o.ostregszam = s("ostregszam");
        o.nev = s("nev");
        o.nevt = s("nevt");
        o.nevv = s("nevv");
        o.nevk = s("nevk");
        o.szulnev = s("szulnev");
        o.anyjaneve = s("anyjaneve");
        o.szulido = datum(mezo(r, "szulido"));
        o.szulhely = s("szulhely");
        o.alap4 = n("alap4");
        o.ado4 = n("ado4");
        o.alap12 = n("alap12");
        o.ado12 = n("ado12");
        o.tajszam = s("tajszam");
        o.partkod = int(vexo::int_of(n("partkod")));
        o.atalany = table::bool_of(mezo(r, "atalany"));
        o.elmarad = s("elmarad");
        v.push_back(std::move(o));
    }
    return v;
}

Status OstLista::exportal(const fs::path& mappa, const shell::AbevBeallitas& abev) {
    const auto sorok = sorok_ertekei();
    if (sorok.empty()) {
        prompter_.message(shell::Ikon::Figyelmeztetes, shell::kCimHiba, "Nincs exportálható adat!");
        return Error(ErrorKind::NotFound, "");
    }
    // The client as it stands now: one another user deleted is named, and nothing is written.
    auto u = shell::ugyfel_adatok(adatmappa_, g_);
    if (!u) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, u.error().message);
        return u.error();
    }
    const OstUgyfel ugyfel{u->azonosito, u->nev, u->nev_t, u->nev_v, u->nev_k, u->adoszam, u->adoazon};
    const std::string azon = shell::text::trim(ugyfel.azonosito);
    const auto nevek = ost_fajlnevek(ev_, sorok, azon);
    // The declarations' files and their list as one set: all in place together, or none.
    shell::ImpKeszlet keszlet;
    for (size_t i = 0; i < sorok.size(); ++i) {
        const std::string p = (mappa / nevek[i]).string();
        if (Status st = keszlet.hozzaad(p, ost_fajl(ev_, sorok[i], ugyfel, ho_)); !st.ok()) {
            prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
            return st;
        }
    }
    const std::vector<std::string> fajlok = keszlet.fajlok();
    const std::string lista = (mappa / shell::impfajlnev({azon, ev_.urlap}, "txt")).string();
    if (Status st = keszlet.ment(lista); !st.ok()) {
        prompter_.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return st;
    }
    prompter_.message(shell::Ikon::Informacio, "Export",
                      "Exportálás a megadott könyvtárba (" + shell::text::trim(mappa.string()) + ") megtörtént (" +
                          std::to_string(fajlok.size()) +
                          " fájl)! Minden ember adatai külön fájlba került, melyek neve tartalmazza az ÜGYFÉL "
                          "AZONOSÍTÓJÁT és az ALKALMAZOTT NEVÉT!");
    if (!prompter_.question(shell::Ikon::Kerdes, "Importálás az ABEV-be",
                            "Kívánja az elkészült importfájl(oka)t automatikusan betölteni az ABEV programba?\r\r",
                            true))
        return {};
    return shell::abevexport(lista, false, true, abev, prompter_);
}

// ---- the window -------------------------------------------------------------------------------------

AblakOst::AblakOst(std::unique_ptr<OstLista> model, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), abev_(shell::abevbeallitas(".")) {
    setWindowTitle(qs(model_->ev().urlap + " Őstermelőknek"));
    auto* v = new QVBoxLayout(this);
    auto* fent = new QHBoxLayout;
    honap_ = honap_sor(this, fent);
    fent->addStretch();
    v->addLayout(fent);
    std::vector<shell::GridColumn> cols;
    for (const auto& o : model_->oszlopok()) {
        shell::GridColumn c{o.fejlec, "", true};
        if (o.mezo == "atalany") c.check = true;
        if (o.mezo == "alap4" || o.mezo == "alap12" || o.mezo == "ado4" || o.mezo == "ado12") c.mask = "999 999 999";
        cols.push_back(c);
    }
    grid_ = std::make_unique<shell::GridModel>(
        cols, [this] { return model_->sorok(); }, [this](int r, int c) { return model_->cella(r, c); },
        [this](int r, int c, const Value& val) -> Status {
            model_->beir(r, c, val);
            return {};
        });
    grid_->set_style([this](int r, int c, int role) -> QVariant {
        if (role == Qt::ForegroundRole && c < 3 && model_->piros(r)) return QColor(Qt::red);
        return {};
    });
    racs_ = new QTableView(this);
    racs_->setObjectName("racs");
    racs_->setModel(grid_.get());
    shell::GridDelegate::install(racs_, *grid_);
    v->addWidget(racs_, 1);
    auto* lent = new QHBoxLayout;
    feltoltes_ = new QPushButton("&Feltöltés", this);
    exportalas_ = new QPushButton("&Csoportos exportálás", this);
    torles_ = new QPushButton("&Törlés", this);
    uj_ = new QPushButton("Ú&j sor", this);
    kilepes_ = new QPushButton("&Kilépés", this);
    for (QPushButton* b : {feltoltes_, exportalas_, torles_, uj_, kilepes_}) lent->addWidget(b);
    feltoltes_->setDefault(true);
    v->addLayout(lent);
    resize(1100, 600);
    if (shell::globals().bx[3]) setWindowState(windowState() | Qt::WindowMaximized);
    connect(honap_, &QComboBox::currentIndexChanged, this, [this](int) {
        model_->set_honap(honap_->currentData().toInt());
        frissit();
    });
    connect(feltoltes_, &QPushButton::clicked, this, [this] {
        if (Status st = model_->feltolt(); !st.ok())
            shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        frissit();
        racs_->setFocus();
        if (model_->sorok() > 0) racs_->setCurrentIndex(grid_->index(0, 0));
    });
    connect(exportalas_, &QPushButton::clicked, this, [this] {
        std::string m = mappa_;
        if (m.empty() && model_->sorok() > 0)
            m = QFileDialog::getExistingDirectory(this, "Mappa kiválasztása").toStdString();
        if (m.empty() && model_->sorok() > 0) return;
        (void)model_->exportal(m, abev_);
    });
    if (model_->ev().tablazat)
        shell::jobb_klikkre(exportalas_, [this] {
            auto t = model_->tablazat();
            if (!t) {
                shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, t.error().message);
                return;
            }
            (void)shell::export_list(std::move(*t), OstLista::tablazat_nev(), this);
        });
    connect(torles_, &QPushButton::clicked, this, [this] {
        (void)model_->torol(racs_->currentIndex().row());
        frissit();
        racs_->setFocus();
    });
    connect(uj_, &QPushButton::clicked, this, [this] {
        (void)model_->uj_sor();
        frissit();
        racs_->setFocus();
        racs_->setCurrentIndex(grid_->index(model_->sorok() - 1, 0));
    });
    connect(kilepes_, &QPushButton::clicked, this, [this] { reject(); });
}

AblakOst::~AblakOst() = default;

void AblakOst::frissit() {
    grid_->reload();
}

void register_ost_forms(shell::FormRegistry& registry) {
    for (const years::Ev& y : years::tabla()) {
        if (!ost_ev(y.ev)) continue;
        const int ev = y.ev;
        char nev[32];
        std::snprintf(nev, sizeof nev, "beraszol%02d08ost", ev % 100);
        registry.add(nev, [ev](const std::vector<Value>&) {
            return menubol_ablakban<AblakOst>(shell::Ikon::Hiba, shell::kCimHiba,
                                              [ev](const shell::Globals& g, shell::Prompter& p) {
                                                  return OstLista::nyit(*ost_ev(ev), ".", fs::path(g.ktar), g, p);
                                              });
        });
    }
}

}  // namespace vexo::taxforms
