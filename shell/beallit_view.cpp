#include "shell/beallit_view.h"

#include "shell/sajspinbox.h"

#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "shell/helpform.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::shell {

namespace {

std::vector<std::pair<std::string, BeallitOldalKeszito>>& tovabbi_oldalak() {
    static std::vector<std::pair<std::string, BeallitOldalKeszito>> o;
    return o;
}

std::function<void(bool)>& kapcsolo() {
    static std::function<void(bool)> k;
    return k;
}

// The spinner of the lines per page: 1 to 99, typed or stepped, written to its field at once.
// A spinner of 1 to 99; a stored value below that shows `alap`, the value the program uses then.
class Lepteto : public sajspinbox {
public:
    Lepteto(SourcePtr source, int alap, QWidget* parent) : sajspinbox(parent), alap_(alap) {
        setRange(1, 99);
        link_.attach(std::move(source), [this] { refresh(); });
        refresh();
        connect(this, &QSpinBox::valueChanged, this, [this](int v) {
            if (Status s = link_->set(Value(Decimal(v))); !s) {
                control_prompter().message(Ikon::Figyelmeztetes, kCimFigyelem, s.error().message);
                refresh();
            }
        });
    }

private:
    void refresh() {
        QSignalBlocker quiet(this);
        Value v = link_->get();
        int n = v.is_numeric() ? int(v.as_decimal().to_int64().value_or(0)) : 0;
        setValue(n >= minimum() ? n : alap_);
    }
    int alap_;
    SourceLink link_;
};

}  // namespace

BeallitLap::BeallitLap(Beallitasok& model, QWidget* page) : model_(model), page_(page), grid_(new QGridLayout(page)) {}

SourcePtr BeallitLap::source(const char* field) {
    auto s = model_.field(field);
    return s ? *s : std::make_shared<ValueSource>();
}

sajcheckbox* BeallitLap::check(const char* field, const QString& caption) {
    auto* c = new sajcheckbox(caption, page_);
    c->setObjectName(field);
    c->bind(source(field));
    grid_->addWidget(c, row_++, 0, 1, 4);
    return c;
}

sajtextbox* BeallitLap::box(const char* field, const char* mask) {
    auto* b = new sajtextbox(page_);
    b->setObjectName(field);
    b->setPicture(mask);
    b->setFormat("K");
    b->bind(source(field));
    b->setMaximumWidth(60);
    return b;
}

void BeallitLap::label(const QString& text, bool bold) {
    grid_->addWidget(bold ? bold_label(text, page_) : new QLabel(text, page_), row_++, 0, 1, 4);
}

void BeallitLap::range(const QString& caption, const char* tol, const char* ig) {
    grid_->addWidget(new QLabel(caption, page_), row_, 0);
    grid_->addWidget(box(tol, "9999"), row_, 1);
    grid_->addWidget(new QLabel(QStringLiteral("-"), page_), row_, 2);
    grid_->addWidget(box(ig, "9999"), row_++, 3);
}

sajtextbox* BeallitLap::text(const char* field, const QString& caption, const QString& tooltip) {
    auto* b = new sajtextbox(page_);
    b->setObjectName(field);
    b->bind(source(field));
    b->setMinimumWidth(360);
    if (!tooltip.isEmpty()) b->setToolTip(tooltip);
    auto* l = new QLabel(caption, page_);
    l->setBuddy(b);
    grid_->addWidget(l, row_, 0);
    grid_->addWidget(b, row_++, 1, 1, 3);
    return b;
}

void BeallitLap::line(std::initializer_list<QWidget*> widgets) {
    auto* h = new QHBoxLayout;
    for (auto* w : widgets) h->addWidget(w);
    h->addStretch();
    grid_->addLayout(h, row_++, 0, 1, 4);
}

void BeallitLap::finish() { grid_->setRowStretch(row_, 1); }

beallit::beallit(Beallitasok& model, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model) {
    setModal(true);
    setWindowTitle(QStringLiteral("Beállítások"));
    set_help_topic(this, 9);

    auto* title = bold_label(QStringLiteral("Beállítások"), this);
    QFont f = title->font();
    f.setPointSizeF(f.pointSizeF() * 1.4);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);

    lapok_ = new QTabWidget(this);
    lapok_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    lapok_->addTab(page1(), QStringLiteral("Beállítások 1"));
    lapok_->addTab(page2(), QStringLiteral("Beállítások 2"));
    lapok_->addTab(page3(), QStringLiteral("Beállítások 3"));
    lapok_->addTab(page4(), QStringLiteral("Beállítások 4"));
    for (auto& [caption, keszito] : tovabbi_oldalak()) {
        oldalak_.push_back(keszito(model_, this));
        lapok_->addTab(oldalak_.back()->widget(), qs(caption));
    }

    mentes_ = new QPushButton(QStringLiteral("&Mentés"), this);
    mentes_->setDefault(true);
    mentes_->setToolTip(QStringLiteral("Változások mentése"));
    megsem_ = new QPushButton(QStringLiteral("M&égsem"), this);
    megsem_->setAutoDefault(false);
    megsem_->setToolTip(QStringLiteral("Vissza a főmenübe a változások elmentése nélkül"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mentes_);
    buttons->addWidget(megsem_);

    auto* all = new QVBoxLayout(this);
    all->addWidget(title);
    all->addWidget(lapok_, 1);
    all->addLayout(buttons);

    connect(mentes_, &QPushButton::clicked, this, &QDialog::accept);
    connect(megsem_, &QPushButton::clicked, this, [this] {
        model_.megsem();
        QDialog::reject();
    });
}

QWidget* beallit::page1() {
    BeallitLap p(model_, new QWidget(this));
    p.check("b1", QStringLiteral("&Figyelmeztetés törléskor"));
    p.check("b2", QStringLiteral("&Nyomtatási kép először, nyomtatás előtt"));
    p.check("b4", QStringLiteral("Nyomtatáskor &árnyalt fejlécek, láblécek"));
    p.check("b3", QStringLiteral("Nyomtatáskor n&yomtató beállítások megjelenítése"));

    auto* sorok = new Lepteto(p.source("sorpero1"), kSorpero1Alap, p.page());
    sorok->setObjectName("sorpero1");
    auto* sorok_label = new QLabel(QStringLiteral("&Oldalankénti sorok száma a pénztárkönyvben:"), p.page());
    sorok_label->setBuddy(sorok);
    p.line({sorok_label, sorok});
    p.check("b8", QStringLiteral("Fekvő &listák nyomtatásakor margó kihagyása"));

    // Both deferral boxes stand in one place; the year shows one of them.
    auto* abnap = p.box("abnap", "99");
    auto* abnap08 = p.box("abnap08", "99");
    (std::string_view(model_.halasztas_mezo()) == "abnap" ? abnap08 : abnap)->hide();
    p.line({new QLabel(QStringLiteral("Kiegyenlítetlen vevő számla áfa halasztása:"), p.page()), abnap, abnap08,
            new QLabel(QStringLiteral("nap"), p.page())});

    p.check("hatterkep", QStringLiteral("Háttérkép megjelenítése"));
    p.check("ablmax", QStringLiteral("Méretezhető ablakok maximálva jelenjenek meg"));

    auto folder_row = [&](const char* field, const QString& caption, auto pick) {
        // Typed or picked with "..."; a typed path is checked when the box is left and at "Mentés".
        auto* b = new sajtextbox(p.page());
        b->setObjectName(field);
        b->bind(p.source(field));
        b->setMinimumWidth(320);
        auto* dots = new QPushButton(QStringLiteral("..."), p.page());
        dots->setAutoDefault(false);
        connect(dots, &QPushButton::clicked, this, [this, pick, caption] {
            QString folder = QFileDialog::getExistingDirectory(this, caption);
            (model_.*pick)(ss(folder), control_prompter());
        });
        p.line({new QLabel(caption, p.page()), b, dots});
        return b;
    };
    folder_row("abev_kt", QStringLiteral("ABEV2006 könyvtára:"), &Beallitasok::abev_mappa);
    folder_row("abevj_kt", QStringLiteral("ABEVJAVA könyvtára:"), &Beallitasok::abevj_mappa);
    auto* kereses = new QPushButton(QStringLiteral("ABEVJAVA könyvtárának keresése"), p.page());
    kereses->setAutoDefault(false);
    connect(kereses, &QPushButton::clicked, this,
            [this] { model_.abevj_kereses(AnykKornyezet::from_environment(), control_prompter()); });
    p.line({kereses});

    p.check("olzult", QStringLiteral("&Zultora gomb megjelenítése könyveléskor"));
    p.check("belvo", QStringLiteral("Belvora funkcióinak megjelenítése"));
    p.check("hunrend", QStringLiteral("Nevek rendezése a magyar ABC szerint"));
    p.label(QStringLiteral("(csak magyar Windows esetén van hatása, módosítás esetén újra kell indítani a programot)"));

    auto* datum = new sajcombobox(p.page());
    datum->setObjectName("datselect");
    datum->addEntry("teljes dátum", Value(Decimal(1)));
    datum->addEntry("hónap-nap", Value(Decimal(2)));
    datum->addEntry("nap", Value(Decimal(3)));
    datum->bind(p.source("datselect"));
    p.line({new QLabel(QStringLiteral("Dátumkezelés (kiválasztás) könyveléskor:"), p.page()), datum});
    p.finish();
    return p.page();
}

QWidget* beallit::page2() {
    BeallitLap p(model_, new QWidget(this));
    p.label(QStringLiteral("KÖNYVELÉS BEÁLLÍTÁSAI"), true);
    p.check("b6", QStringLiteral("&Könyveléskor az első bruttó összeg megtartása"));
    p.check("b7", QStringLiteral("Kiegyenlítetlen számláknál áfa&esedékesség felajánlása"));
    p.check("mjmegtart", QStringLiteral("Könyveléskor az előző meg&jegyzés felajánlása"));
    p.check("pmegtart", QStringLiteral("Könyveléskor az előző &partner felajánlása"));
    p.check("bizmegtart", QStringLiteral("Könyveléskor az előző bi&zonylatszám felajánlása"));
    p.check("gymegtart", QStringLiteral("Könyveléskor az előző &gyűjtő felajánlása"));
    p.label(QStringLiteral("REPREZENTÁCIÓ BEÁLLÍTÁSAI"), true);
    p.label(QStringLiteral("Rovatszám intervallumok"));
    p.range(QStringLiteral("1. intervallum"), "repitol1", "repiig1");
    p.range(QStringLiteral("2. intervallum"), "repitol2", "repiig2");
    p.finish();
    return p.page();
}

QWidget* beallit::page3() {
    BeallitLap p(model_, new QWidget(this));
    p.label(QStringLiteral("FORDÍTOTT ÁFA BEÁLLÍTÁSAI"), true);
    p.label(QStringLiteral("Rovatszám intervallumok"));
    for (int i = 1; i <= 4; ++i) {
        std::string tol = "fordafat" + std::to_string(i), ig = "fordafai" + std::to_string(i);
        p.range(QString::number(i) + QStringLiteral(". intervallum"), tol.c_str(), ig.c_str());
    }
    p.label(QStringLiteral("FORDÍTOTT ÁFÁS TERMÉKFORGALMAZÁS TÉTELES NYILVÁNTARTÁSA"), true);
    p.label(QStringLiteral("Rovatszám intervallumok"));
    p.range(QStringLiteral("1. intervallum"), "mgfat1", "mgfai1");
    p.range(QStringLiteral("2. intervallum"), "mgfat2", "mgfai2");
    p.label(QStringLiteral("FORDÍTOTT ÁFÁ KÖNYVELÉSÉHEZ SZÜKSÉGES ROVATSZÁMOK"), true);
    p.range(QStringLiteral("Fizetendő áfa:"), "fadfiz1", "fadfiz2");
    p.range(QStringLiteral("Levonható áfa:"), "fadlev1", "fadlev2");
    p.label(QStringLiteral("Ezek a rovatszámok kimaradnak a tételes bevallásból (xx65M)"));
    p.finish();
    return p.page();
}

QWidget* beallit::page4() {
    BeallitLap p(model_, new QWidget(this));
    p.label(QStringLiteral("NYUGDÍJBIZTOSÍTÁSI ADATSZOLGÁLTATÁS ÉS PÉNZTÁRI BEVALLÁS"), true);
    p.text("nyenyins", QStringLiteral("&NYENYI import névtere:"),
           QStringLiteral("A NYENYI XML fájl névtere: internetes cím, amelynek útvonala /ENyenyiImportSchema"));
    p.text("felugycim", QStringLiteral("&Felügyeleti hatóság címe:"),
           QStringLiteral("A magánnyugdíjpénztári bevallás üzenetei ezt a címet adják meg a kitöltési útmutatóhoz"));
    p.label(QStringLiteral("INTERNETES CÍMEK"), true);
    p.text("olzulturl", QStringLiteral("&Számla-adatbázis keresésének címe:"),
           QStringLiteral("A könyvelés számla-adatbázis gombja ezen a https címen keres"));
    p.text("olszsugo", QStringLiteral("&Online számla beállításainak súgója:"),
           QStringLiteral("Az ügyfél törzs online számla súgója ezt a https címet nyitja meg"));
    p.finish();
    return p.page();
}

void beallit::run(QWidget* parent) {
    auto model = Beallitasok::open(std::filesystem::current_path(), globals().ev, kapcsolo());
    if (!model) {
        control_prompter().message(Ikon::Hiba, kCimHiba, model.error().message);
        return;
    }
    beallit form(**model, parent);
    form.exec();
}

void beallit::add_oldal(std::string caption, BeallitOldalKeszito keszito) {
    tovabbi_oldalak().emplace_back(std::move(caption), std::move(keszito));
}

void beallit::set_hatterkep_kapcsolo(std::function<void(bool)> k) { kapcsolo() = std::move(k); }

QWidget* beallit::control(const char* field) const { return findChild<QWidget*>(QString::fromUtf8(field)); }

void beallit::accept() {
    if (!commit_focused(this)) return;
    if (!model_.mentes(globals(), control_prompter())) return;
    for (auto& o : oldalak_)
        if (!o->mentes(control_prompter())) return;
    QDialog::accept();
}

void beallit::reject() {
    // Esc drops what was typed only when the user says so; "Mégsem" drops it.
    if (!dropping_allowed(this, control_prompter(), [this] { return model_.valtozott(); })) return;
    model_.megsem();
    QDialog::reject();
}

}  // namespace vexo::shell
