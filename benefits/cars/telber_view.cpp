#include "benefits/cars/telber_view.h"

#include <QApplication>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdlib>

#include "shell/dialogelemek.h"
#include "shell/controlsource.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/honapbeker.h"
#include "shell/listak.h"
#include "platform/expr/picture.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::benefits::cars {

using shell::qs;

namespace {

// A rate as the printouts write it: "27,0 %".
QString szazalek(const Decimal& d, int tized) { return qs(expr::hungarian_number(d.round(tized).to_string(tized) + "%")); }

}  // namespace

telberb::telberb(Telberb& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    const bool repi = model.arg().repi;
    const std::string& urlap = model.kulcsok().urlap;
    setObjectName(repi ? "repiberb12" : qs(urlap));
    setWindowTitle(repi            ? QStringLiteral("Egyes meghatározott juttatások")
                   : urlap == "telberb11" ? QStringLiteral("Telefon béren kívüli juttatás")
                                          : QStringLiteral("Telefon természetbeni juttatás"));
    auto doboz = [this](const std::string& mezo, bool szoveg = false) { return this->doboz(mezo, szoveg); };
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::bold_label(qs(shell::honap(model.arg().ho)), this), 0, Qt::AlignHCenter);
    auto* r = new QGridLayout;
    int sor = 0;
    if (!repi && urlap != "telberb11") {
        regi(r);
        all->addLayout(r);
        gombok(all);
        return;
    }
    if (repi) {
        r->addWidget(new QLabel(QStringLiteral("Reprezentáció összege:"), this), sor, 0);
        r->addWidget(doboz("aszja7"), sor, 2);
        auto* feltolt = new QPushButton(QStringLiteral("&Feltölt"), this);
        feltolt->setObjectName("feltolt");
        feltolt->setAutoDefault(false);
        feltolt->setEnabled(!model_.csak_olvas());
        r->addWidget(feltolt, sor++, 3);
        connect(feltolt, &QPushButton::clicked, this, [this] {
            const TelberbArg& a = model_.arg();
            auto s = repi_gyujt((a.konyvek / "vexo.dbf").string(), repi_tartomany(a.adat), a.ho);
            if (!s) {
                shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", s.error().message);
                return;
            }
            if (auto osszeg = telberrepi12::run(*s, this)) {
                model_.beir("aszja7", Value(*osszeg));
                frissit();
            }
        });
        r->addWidget(new QLabel(QStringLiteral("SZJA alap:"), this), sor, 0);
        r->addWidget(doboz("aszjaossz"), sor++, 2);
        boxes_["aszjaossz"]->setEnabled(false);
        also_fej(r, sor);
    } else {
        szamlak(r, sor);
    }
    const TelKulcsok& k = model.kulcsok();
    r->addWidget(new QLabel(QStringLiteral("Adóalap kiegészítés:"), this), sor, 0);
    r->addWidget(new QLabel(szazalek(k.g, 0), this), sor, 1);
    r->addWidget(doboz("akszjaossz"), sor++, 3);
    r->addWidget(new QLabel(QStringLiteral("SZJA:"), this), sor, 0);
    r->addWidget(new QLabel(szazalek(k.s, 0), this), sor, 1);
    r->addWidget(doboz("aszja"), sor, 2);
    r->addWidget(doboz("szjaossz"), sor++, 3);
    const std::string alap = repi ? "aeho" : "atbebt", ado = repi ? "eho" : "tbebt";
    r->addWidget(new QLabel(qs(k.eho_felirat), this), sor, 0);
    auto* rata = new QLabel(szazalek(k.e, 1), this);
    r->addWidget(rata, sor, 1);
    r->addWidget(doboz(alap), sor, 2);
    r->addWidget(doboz(ado), sor++, 3);
    if (k.kiva_alap) {
        rata->hide();
        boxes_[ado]->hide();
    }
    r->addWidget(shell::bold_label(QStringLiteral("ÖSSZES JÁRULÉK:"), this), sor, 0);
    r->addWidget(doboz("osszeslev"), sor++, 3);
    boxes_["osszeslev"]->setEnabled(false);
    all->addLayout(r);
    gombok(all);
}

shell::sajtextbox* telberb::doboz(const std::string& mezo, bool szoveg) {
    auto* b = new shell::sajtextbox(this);
    b->setObjectName(qs(mezo));
    if (!szoveg) {
        b->setPicture("999 999 999");
        b->setAlignment(Qt::AlignRight);
    }
    b->setFormat("K");
    auto src = std::make_shared<shell::VariableSource>([this, mezo] { return model_.ertek(mezo); },
                                                       [this, mezo](const Value& v) -> Status {
                                                           model_.beir(mezo, v);
                                                           QMetaObject::invokeMethod(this, [this] { frissit(); },
                                                                                     Qt::QueuedConnection);
                                                           return {};
                                                       });
    forrasok_.push_back(src);
    b->bind(src);
    b->setEnabled(!model_.csak_olvas());
    boxes_[mezo] = b;
    return b;
}

// An invoice row's number, the hot key of its name box ("&1." shows as an underlined 1).
QLabel* telberb::sorcimke(const std::string& n, QWidget* nev) {
    auto* l = new QLabel(qs("&" + n + "."), this);
    l->setBuddy(nev);
    return l;
}

// The six invoice rows with their totals, then the lower block's headings.
void telberb::szamlak(QGridLayout* r, int& sor) {
    r->addWidget(shell::bold_label(QStringLiteral("Megnevezés"), this), sor, 1);
    r->addWidget(shell::bold_label(QStringLiteral("Számla érték"), this), sor, 2);
    r->addWidget(shell::bold_label(QStringLiteral("SZJA alap"), this), sor++, 3);
    for (int i = 1; i <= 6; ++i) {
        const std::string n = std::to_string(i);
        r->addWidget(sorcimke(n, doboz("megnev" + n, true)), sor, 0);
        r->addWidget(boxes_["megnev" + n], sor, 1);
        r->addWidget(doboz("brutto" + n), sor, 2);
        r->addWidget(doboz("aszja" + n), sor++, 3);
    }
    r->addWidget(new QLabel(QStringLiteral("ÖSSZESEN:"), this), sor, 0);
    r->addWidget(doboz("bruttossz"), sor, 2);
    r->addWidget(doboz("aszjaossz"), sor++, 3);
    boxes_["bruttossz"]->setEnabled(false);
    boxes_["aszjaossz"]->setEnabled(false);
    also_fej(r, sor);
}

void telberb::also_fej(QGridLayout* r, int& sor) {
    r->addWidget(shell::bold_label(QStringLiteral("Megnevezés"), this), sor, 0);
    r->addWidget(shell::bold_label(QStringLiteral("Alap"), this), sor, 2);
    r->addWidget(shell::bold_label(QStringLiteral("Adó/járulék"), this), sor++, 3);
}

// The computations to 2010: before 2009 three invoices each with its taxes and no lower block;
// 2009 and 2010 six invoices and a row per charge with its rate, base and amount.
void telberb::regi(QGridLayout* r) {
    const TelKulcsok& k = model_.kulcsok();
    int sor = 0;
    auto fej = [&](std::initializer_list<const char*> cimek, int tol) {
        int o = tol;
        for (const char* c : cimek) r->addWidget(shell::bold_label(QString::fromUtf8(c), this), sor, o++);
        ++sor;
    };
    if (k.urlap == "telberb06") {
        fej({"Megnevezés", "Számla érték", "Adóalap", "SZJA", "TB", "Munkaadói j."}, 1);
        for (int i = 1; i <= 3; ++i) {
            const std::string n = std::to_string(i);
            r->addWidget(sorcimke(n, doboz("megnev" + n, true)), sor, 0);
            r->addWidget(boxes_["megnev" + n], sor, 1);
            r->addWidget(doboz("brutto" + n), sor, 2);
            r->addWidget(doboz("aszja" + n), sor, 3);
            r->addWidget(doboz("szja" + n), sor, 4);
            boxes_["szja" + n]->setToolTip(QStringLiteral("Adóalap 54%-a"));
            r->addWidget(doboz("tb" + n), sor, 5);
            boxes_["tb" + n]->setToolTip(QStringLiteral("Adóalap + SZJA értékének 29%-a"));
            r->addWidget(doboz("madj" + n), sor, 6);
            boxes_["madj" + n]->setToolTip(QStringLiteral("Adóalap 3%-a"));
            ++sor;
        }
        r->addWidget(new QLabel(QStringLiteral("ÖSSZESEN:"), this), sor, 0);
        int o = 2;
        for (const char* m : {"bruttossz", "aszjaossz", "szjaossz", "tbossz", "madjossz"}) {
            r->addWidget(doboz(m), sor, o++);
            boxes_[m]->setEnabled(false);
        }
        ++sor;
        r->addWidget(shell::bold_label(QStringLiteral("ÖSSZES JÁRULÉK:"), this), sor, 0);
        r->addWidget(doboz("osszeslev"), sor++, 6);
        boxes_["osszeslev"]->setEnabled(false);
        return;
    }
    szamlak(r, sor);
    const bool e09 = k.urlap == "telberb09";
    struct Sor {
        const char* felirat;
        Decimal kulcs;
        const char* alap;
        const char* ado;
        bool kedv;
    };
    std::vector<Sor> sorok = {{"SZJA:", k.s, nullptr, "szjaossz", false}};
    if (e09) sorok.push_back({"TB. ebj. természetbeni:", k.ebt2, "atbebt2", "tbebt2", true});
    sorok.push_back({"TB. ebj. természetbeni:", k.ebt, "atbebt", "tbebt", false});
    sorok.push_back({"TB. ebj. pénzbeli:", k.ebp, "atbebp", "tbebp", false});
    sorok.push_back({"TB. nyb.:", k.nyj, "atbnyj", "tbnyj", false});
    if (e09) {
        sorok.push_back({"Munkaadói járulék:", k.madj2, "amadjossz2", "madjossz2", true});
        sorok.push_back({"Munkaadói járulék:", k.madj, "amadjossz", "madjossz", false});
    } else {
        sorok.push_back({"Munkaerő-piaci járulék:", k.madj, "amadjossz", "madjossz", false});
    }
    for (const Sor& x : sorok) {
        r->addWidget(new QLabel(QString::fromUtf8(x.felirat), this), sor, 0);
        auto* rata = new QLabel(szazalek(x.kulcs, x.kulcs == x.kulcs.round(0) ? 0 : 1), this);
        rata->setEnabled(false);
        r->addWidget(rata, sor, 1);
        if (x.alap) r->addWidget(doboz(x.alap), sor, 2);
        r->addWidget(doboz(x.ado), sor++, 3);
        // The reduced parts of 2009 apply from July.
        if (x.kedv && !k.kedv) {
            boxes_[x.alap]->setEnabled(false);
            boxes_[x.ado]->setEnabled(false);
        }
    }
    r->addWidget(shell::bold_label(QStringLiteral("ÖSSZES JÁRULÉK:"), this), sor, 0);
    r->addWidget(doboz("osszeslev"), sor++, 3);
    boxes_["osszeslev"]->setEnabled(false);
}

void telberb::gombok(QVBoxLayout* all) {
    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    mentes_->setEnabled(!model_.csak_olvas());
    megsem_ = new QPushButton(QStringLiteral("M&égsem"), this);
    megsem_->setAutoDefault(false);
    auto* g = shell::sorba({}, {mentes_, megsem_});
    all->addLayout(g);
    connect(mentes_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;
        if (model_.mentes()) {
            mentve_ = true;
            accept();
        }
    });
    connect(megsem_, &QPushButton::clicked, this, &QDialog::reject);
}

shell::sajtextbox* telberb::box(const std::string& mezo) const {
    auto it = boxes_.find(mezo);
    return it == boxes_.end() ? nullptr : it->second;
}

void telberb::frissit() {
    for (auto& f : forrasok_) f->changed();
}

bool telberb::run(const TelberbArg& arg, QWidget* parent) {
    shell::Prompter& p = shell::control_prompter();
    auto m = Telberb::open(arg, p);
    if (!m) {
        p.message(shell::Ikon::Hiba, "HIBA!", m.error().message);
        return false;
    }
    telberb f(**m, parent ? parent : QApplication::activeWindow());
    f.exec();
    return f.mentve_;
}

telberrepi12::telberrepi12(std::vector<RepiSor>& sorok, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), sorok_(sorok) {
    setModal(true);
    setObjectName("telberrepi12");
    auto* lista = lista_ = new QTableView(this);
    lista->setObjectName("sorok");
    modell_ = new shell::GridModel(
        {{"", "", true, false, true, 24}, {"Dátum", ""}, {"Rovatsz.", ""}, {"Sorszám", ""}, {"Bizonylatszám", ""},
         {"Part.kód", ""}, {"Partner", ""}, {"Megjegyzés", ""}, {"Összeg", "999 999 999"}},
        [this] { return int(sorok_.size()); },
        [this](int r, int c) -> Value {
            const RepiSor& s = sorok_[size_t(r)];
            switch (c) {
                case 0: return Value(s.kijelol);
                case 1: return Value(s.datum);
                case 2: return Value(s.fsz);
                case 3: return Value(s.naplosorsz);
                case 4: return Value(s.hivatkozas);
                case 5: return Value(Decimal(s.partkod));
                case 6: return Value(s.partnev);
                case 7: return Value(s.megjegyzes);
                default: return Value(s.osszeg);
            }
        },
        [this](int r, int c, const Value& v) -> Status {
            // Only the tick takes entries; the total follows it.
            if (c == 0 && v.type() == ValueType::Logical) sorok_[size_t(r)].kijelol = v.logical();
            osszes_->setText(qs(kijelolt_osszeg(sorok_).to_string(0)));
            return {};
        },
        lista);
    shell::GridDelegate::install(lista, *modell_);
    osszes_ = new QLabel(qs(kijelolt_osszeg(sorok_).to_string(0)), this);
    osszes_->setObjectName("osszesen");
    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);
    nyomtat_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtat_->setAutoDefault(false);
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::bold_label(QStringLiteral("Egyes meghatározott juttatások (reprezentáció)"), this), 0, Qt::AlignHCenter);
    all->addWidget(lista, 1);
    auto* o = new QHBoxLayout;
    o->addStretch();
    o->addWidget(new QLabel(QStringLiteral("Összesen:"), this));
    o->addWidget(osszes_);
    all->addLayout(o);
    auto* g = shell::sorba({nyomtat_}, {mentes_, kilepes_});
    all->addLayout(g);
    connect(mentes_, &QPushButton::clicked, this, [this] {
        eredmeny_ = kijelolt_osszeg(sorok_);
        accept();
    });
    connect(nyomtat_, &QPushButton::clicked, this, &telberrepi12::nyomtat);
    if (!sorok_.empty()) lista->setCurrentIndex(modell_->index(0, 0));
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 480);
}

void telberrepi12::nyomtat() {
    auto hiba = [](const Error& e) { shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", e.message); };
    auto c = repi_nyomtatando(sorok_);
    if (!c) return hiba(c.error());
    const int sor = lista_->currentIndex().isValid() ? lista_->currentIndex().row() : 0;
    shell::ListVariables v({{"idoszak", Value(repi_idoszak(sorok_, size_t(sor)))},
                            {"datnyomtat", Value(QDate::currentDate().toString("yyyy.MM.dd").toStdString())}});
    Status st = shell::print_list("telberrepi12", *c, v, {}, this);
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) hiba(st.error());
}

std::optional<Decimal> telberrepi12::run(std::vector<RepiSor>& sorok, QWidget* parent) {
    telberrepi12 f(sorok, parent);
    f.exec();
    shell::globals().hazon = 1;
    return f.eredmeny_;
}

telberbev::telberbev(Telberbev& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint), model_(model) {
    setModal(true);
    setObjectName(qs(model.leiras().nev));
    std::vector<shell::GridColumn> cols = {{"Hónap", ""}};
    for (const auto& [fejlec, mezo] : model.leiras().oszlopok) cols.push_back({fejlec, "999 999 999"});
    lista_ = new QTableView(this);
    lista_->setObjectName("honapok");
    modell_ = new shell::GridModel(
        cols, [this] { return int(model_.honapok().size()); },
        [this](int r, int c) -> Value {
            const TelSor& s = model_.honapok()[size_t(r)];
            return c == 0 ? Value(s.honev) : Value(s.ertekek[size_t(c - 1)]);
        },
        {}, lista_);
    shell::GridDelegate::install(lista_, *modell_);
    lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto gomb = [this](const char* f, const char* n) {
        auto* b = new QPushButton(QString::fromUtf8(f), this);
        b->setObjectName(n);
        b->setAutoDefault(false);
        return b;
    };
    rogzit_ = gomb("&Adatrögzítés", "rogzites");
    rogzit_->setDefault(true);
    modosit_ = gomb("&Módosítás", "modositas");
    torol_ = gomb("&Törlés", "torles");
    nyomtat_ = gomb("&Nyomtatás", "nyomtatas");
    nyomtat_->setToolTip(QStringLiteral("Bérkarton kinyomtatása"));
    kilep_ = gomb("&Kilépés", "kilepes");
    kilep_->setToolTip(QStringLiteral("Vissza a főmenübe"));
    auto* all = new QVBoxLayout(this);
    all->addWidget(shell::bold_label(qs(model.leiras().cim), this), 0, Qt::AlignHCenter);
    all->addWidget(lista_, 1);
    auto* g = new QHBoxLayout;
    for (QPushButton* b : {rogzit_, modosit_, torol_, nyomtat_, kilep_}) g->addWidget(b);
    all->addLayout(g);
    connect(rogzit_, &QPushButton::clicked, this, [this] {
        int honapatad = 1;
        if (shell::honapbeker::run(honapatad, this) == 0) return;
        nyit(honapatad);
    });
    connect(modosit_, &QPushButton::clicked, this, [this] {
        const QModelIndex i = lista_->currentIndex();
        if (int h = model_.ho(i.isValid() ? i.row() : 0)) nyit(h);
    });
    connect(torol_, &QPushButton::clicked, this, [this] {
        const QModelIndex i = lista_->currentIndex();
        auto r = model_.torles(i.isValid() ? i.row() : 0, shell::globals().bx[0], shell::control_prompter());
        if (!r) shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", r.error().message);
        gombok();
        lista_->setFocus();
    });
    connect(nyomtat_, &QPushButton::clicked, this, [this] {
        auto c = table::Cursor::open(shell::globals().ktar + "/" + model_.leiras().tabla);
        if (!c) return shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", c.error().message);
        (void)c->set_order("ho");
        shell::ListVariables v({{"datnyomtat", Value(QDate::currentDate().toString("yyyy.MM.dd").toStdString())}});
        Status st = shell::print_list(model_.leiras().karton, *c, v, {}, this);
        if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
            shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", st.error().message);
    });
    connect(kilep_, &QPushButton::clicked, this, &QDialog::reject);
    gombok();
    resize(760, 460);
}

void telberbev::nyit(int ho) {
    const shell::Globals& g = shell::globals();
    TelberbArg a{".", g.ktar, g.ev, ho, g.kivasx, model_.leiras().nev == "repiberbev12"};
    telberb::run(a, this);
    (void)model_.ujraolvas();
    gombok();
    lista_->setFocus();
}

void telberbev::gombok() {
    const int sor = lista_->currentIndex().isValid() ? lista_->currentIndex().row() : 0;
    modell_->reload();
    const bool van = !model_.honapok().empty();
    for (QPushButton* b : {modosit_, torol_, nyomtat_}) b->setEnabled(van);
    if (van) lista_->selectRow(std::min(sor, int(model_.honapok().size()) - 1));
}

void telberbev::run(std::string_view nev, QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Telberbev::open(g.ktar, tel_leiras(nev, g.ev));
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, "HIBA!", m.error().message);
        return;
    }
    telberbev f(*m, parent ? parent : QApplication::activeWindow());
    f.exec();
    g.hazon = 1;
}

}  // namespace vexo::benefits::cars
