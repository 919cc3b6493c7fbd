#include "online/drevceginfo_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <filesystem>

#include "online/beallitas.h"
#include "shell/globals.h"
#include "shell/sajcontrol.h"
#include "shell/shellexec.h"
#include "shell/uzenet.h"

namespace vexo::online {

using shell::qs;

namespace {

struct Uzenet : Varakozas {
    void be(std::string_view text, std::string_view topic) override { shell::uzenetbe(text, topic); }
    void ki() override { shell::uzenetki(); }
};

Varakozas*& varakozas() {
    static Varakozas* w = nullptr;
    return w;
}

Varakozas& wait_window() {
    static Uzenet screen;
    return varakozas() ? *varakozas() : screen;
}

QColor color_of(Szin s) {
    switch (s) {
        case Szin::Piros: return QColor(220, 0, 0);
        case Szin::Narancs: return QColor(255, 140, 0);
        case Szin::Zold: return QColor(0, 150, 0);
        case Szin::Szurke: return QColor(128, 128, 128);
        case Szin::Semleges: break;
    }
    return QColor();
}

void paint_text(QWidget* w, Szin s) {
    QPalette p = w->palette();
    QColor c = color_of(s);
    p.setColor(QPalette::WindowText, c.isValid() ? c : QApplication::palette().color(QPalette::WindowText));
    p.setColor(QPalette::ButtonText, c.isValid() ? c : QApplication::palette().color(QPalette::ButtonText));
    w->setPalette(p);
}

QFrame* band(QWidget* parent, Szin s, const char* name) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFixedWidth(12);
    f->setAutoFillBackground(true);
    QPalette p = f->palette();
    QColor c = color_of(s);
    p.setColor(QPalette::Window, c.isValid() ? c : QColor(200, 200, 200));
    f->setPalette(p);
    return f;
}

QLabel* value_label(QWidget* parent, const Sor& s, const char* name) {
    auto* l = new QLabel(qs(s.szoveg), parent);
    l->setObjectName(name);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    paint_text(l, s.szin);
    return l;
}

}  // namespace

void CeginfoAblak::set_varakozas(Varakozas* wait) { varakozas() = wait; }

CeginfoAblak::CeginfoAblak(CegAdat ceg, Partnerellenorzes* partner, std::string prgsn, std::string info_oldal, Date ma,
                           QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ceg_(std::move(ceg)),
      partner_ellenorzes_(partner),
      prgsn_(std::move(prgsn)),
      info_oldal_(std::move(info_oldal)),
      allapot_(allapot(ceg_, partner != nullptr, ma)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Céginformáció"));
    setObjectName(partner ? "drevceginfo2" : "drevceginfo");
    mobilapp_aktivalhato() = true;

    auto* heading = shell::bold_label(QStringLiteral("BELVORA ELLENŐRZÉS EREDMÉNYE"), this);
    heading->setAlignment(Qt::AlignCenter);

    // Status block with its band.
    auto* status = new QGridLayout;
    int r = 0;
    auto status_row = [&](const char* caption, const Sor& s, const char* name) {
        status->addWidget(new QLabel(qs(caption), this), r, 0);
        status->addWidget(value_label(this, s, name), r++, 1);
    };
    status_row("Státusz:", allapot_.statusz, "statusz");
    status_row("Adószám:", allapot_.adoszam, "aszstatusz");
    status_row("Jelenlegi eljárás:", allapot_.jelenlegi, "jelenlegi");
    status_row("Múltbeli eljárás:", allapot_.multbeli, "multbeli");
    auto* status_box = new QHBoxLayout;
    status_box->addWidget(band(this, allapot_.statusz_sav, "statusz_sav"));
    status_box->addLayout(status, 1);

    // Watch block with its band.
    auto* watch = new QVBoxLayout;
    watch->addWidget(shell::bold_label(QStringLiteral("TESMIRO"), this));
    auto* line = new QHBoxLayout;
    line->addWidget(new QLabel(QStringLiteral("Utolsó változás:"), this));
    line->addWidget(value_label(this, allapot_.figyelo, "figyelo"), 1);
    watch->addLayout(line);
    auto* changes = new QPushButton(QStringLiteral("V&áltozások megtekintése"), this);
    changes->setObjectName("valtozasok");
    changes->setAutoDefault(false);
    changes->setEnabled(allapot_.valtozasok);
    connect(changes, &QPushButton::clicked, this, [this] {
        valtozasok_megtekintese(ceg_.adoszam, prgsn_, shell::control_prompter(), wait_window());
    });
    auto* mobil = new QPushButton(QStringLiteral("&MobilApp"), this);
    mobil->setObjectName("mobilapp");
    mobil->setAutoDefault(false);
    connect(mobil, &QPushButton::clicked, this, [] { mobilapp(shell::control_prompter()); });
    auto* watch_buttons = new QHBoxLayout;
    watch_buttons->addWidget(changes);
    watch_buttons->addWidget(mobil);
    if (partner_ellenorzes_) {
        // Its hot key is v: f belongs to "Adatok frissítése".
        figyelo_ = new QPushButton(this);
        figyelo_->setObjectName("figyelolista");
        figyelo_->setAutoDefault(false);
        figyelo_->setEnabled(allapot_.valtozasok);
        connect(figyelo_, &QPushButton::clicked, this, [this] {
            partner_ellenorzes_->figyelo_valt(shell::control_prompter());
            partner_mutat();
        });
        watch_buttons->addWidget(figyelo_);
    }
    watch_buttons->addStretch();
    watch->addLayout(watch_buttons);
    auto* watch_box = new QHBoxLayout;
    watch_box->addWidget(band(this, allapot_.figyelo_sav, "figyelo_sav"));
    watch_box->addLayout(watch, 1);

    tovabb_ = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb_->setObjectName("tovabb");
    tovabb_->setDefault(true);
    connect(tovabb_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(tovabb_);

    auto* all = new QVBoxLayout(this);
    all->addWidget(heading);
    all->addWidget(partner_ellenorzes_ ? adatok_partner() : adatok_uj());
    all->addLayout(status_box);
    all->addLayout(watch_box);
    if (!allapot_.megjegyzes.empty()) {
        auto* note = new QLabel(qs(allapot_.megjegyzes), this);
        note->setObjectName("megjegyzes");
        paint_text(note, Szin::Narancs);
        all->addWidget(note);
    }
    all->addLayout(buttons);
    if (partner_ellenorzes_) partner_mutat();
}

CeginfoAblak::~CeginfoAblak() { mobilapp_aktivalhato().reset(); }

QWidget* CeginfoAblak::adatok_uj() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    int r = 0;
    auto row = [&](const QString& caption, const Sor& s, const char* name, bool grey = false) {
        auto* c = new QLabel(caption, page);
        if (grey) paint_text(c, Szin::Szurke);
        g->addWidget(c, r, 0);
        g->addWidget(value_label(page, s, name), r++, 1);
    };
    row(QStringLiteral("Név:"), {ceg_.cegnev}, "cegnev");
    row(QStringLiteral("Cím:"), {ceg_.irszam + " " + ceg_.varos + ", " + ceg_.cim}, "cim");
    row(QStringLiteral("e-mail cím:"), allapot_.email, "email", allapot_.szurke_felirat);
    row(QStringLiteral("Adószám:"), {ceg_.adoszam}, "adoszam");
    row(qs(allapot_.nyilv_felirat), allapot_.nyilvszam, "nyilvszam", allapot_.nyilvszam.szin == Szin::Szurke);
    row(QStringLiteral("Bankszámla:"), allapot_.szlaszam, "szlaszam", allapot_.szurke_felirat);
    auto* i = new QPushButton(QStringLiteral("i"), page);
    i->setObjectName("i");
    i->setFocusPolicy(Qt::NoFocus);  // not in the tab order
    i->setAutoDefault(false);
    i->setVisible(allapot_.i_gomb);
    i->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(i, &QPushButton::clicked, this, [] {
        shell::control_prompter().message(shell::Ikon::Informacio, "Több bankszámlaszám",
                                          "A vállalkozásnak több bankszámlája van, a rendszer az első találatot adja át!");
    });
    connect(i, &QPushButton::customContextMenuRequested, this, [this] { i_info(); });
    g->addWidget(i, r - 1, 2);
    row(QStringLiteral("Bank:"), allapot_.szlabank, "szlabank", allapot_.szurke_felirat);
    return page;
}

void CeginfoAblak::i_info() {
    if (info_oldal_.empty()) {
        shell::control_prompter().message(shell::Ikon::Informacio, "Belvora",
                                          "A Belvora információs oldalának címe nincs beállítva.");
        return;
    }
    if (shell::ShellExec(info_oldal_) <= 32)
        shell::control_prompter().message(shell::Ikon::Figyelmeztetes, "Belvora",
                                          "A Belvora információs oldala nem nyitható meg (csak https cím adható meg).");
}

QWidget* CeginfoAblak::adatok_partner() {
    auto* page = new QWidget(this);
    auto* g = new QGridLayout(page);
    g->addWidget(shell::bold_label(QStringLiteral("Belvora adatai"), page), 0, 1);
    g->addWidget(shell::bold_label(QStringLiteral("Partner törzs adatai"), page), 0, 2);
    const auto& rows = partner_ellenorzes_->sorok();
    static const char* const names[] = {"nev", "varos", "cim", "adoszam"};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(new QLabel(qs(rows[size_t(i)].felirat), page), i + 1, 0);
        g->addWidget(value_label(page, {rows[size_t(i)].szolgaltato}, (std::string("b_") + names[i]).c_str()), i + 1, 1);
        partner_[size_t(i)] = value_label(page, {}, (std::string("p_") + names[i]).c_str());
        g->addWidget(partner_[size_t(i)], i + 1, 2);
        pipak_[size_t(i)] = new QCheckBox(page);
        pipak_[size_t(i)]->setObjectName((std::string("pipa_") + names[i]).c_str());
        g->addWidget(pipak_[size_t(i)], i + 1, 3);
        connect(pipak_[size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            partner_ellenorzes_->pipal(i, on);
            frissites_->setEnabled(partner_ellenorzes_->frissites_aktiv());
        });
    }
    frissites_ = new QPushButton(QStringLiteral("Adatok &frissítése"), page);
    frissites_->setObjectName("frissites");
    frissites_->setAutoDefault(false);
    connect(frissites_, &QPushButton::clicked, this, [this] {
        partner_ellenorzes_->frissites(shell::control_prompter());
        partner_mutat();
        tovabb_->setFocus();
    });
    g->addWidget(frissites_, 5, 2);
    return page;
}

void CeginfoAblak::partner_mutat() {
    const auto& rows = partner_ellenorzes_->sorok();
    for (size_t i = 0; i < 4; ++i) {
        partner_[i]->setText(qs(rows[i].partner));
        paint_text(partner_[i], rows[i].partner_szin);
        QSignalBlocker quiet(pipak_[i]);
        pipak_[i]->setChecked(rows[i].pipa);
        pipak_[i]->setEnabled(rows[i].pipa_aktiv);
        pipak_[i]->setVisible(rows[i].pipa_latszik);
    }
    frissites_->setVisible(partner_ellenorzes_->frissites_latszik());
    frissites_->setEnabled(partner_ellenorzes_->frissites_aktiv());
    figyelo_->setText(qs(partner_ellenorzes_->figyelo_felirat()));
    paint_text(figyelo_, partner_ellenorzes_->figyelo_szin());
}

namespace {

std::string info_page() {
    auto b = beallitas(std::filesystem::current_path());
    return b ? b->drev_info : std::string();
}

}  // namespace

void drevceginfo::run(const std::string& result_path, QWidget* parent) {
    auto ceg = ceg_adat(std::filesystem::path(result_path));
    if (!ceg) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", ceg.error().message);
        return;
    }
    CeginfoAblak w(std::move(*ceg), nullptr, shell::globals().prgsn, info_page(), shell::today(), parent);
    w.exec();
}

bool drevceginfo2::run(const std::string& result_path, const std::string& partner_path, uint32_t recno,
                       QWidget* parent) {
    auto ceg = ceg_adat(std::filesystem::path(result_path));
    if (!ceg) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", ceg.error().message);
        return false;
    }
    auto p = Partnerellenorzes::open(*ceg, partner_path, recno, shell::control_prompter());
    if (!p) {
        shell::control_prompter().message(shell::Ikon::Hiba, "Hiba", p.error().message);
        return false;
    }
    CeginfoAblak w(std::move(*ceg), p->get(), shell::globals().prgsn, info_page(), shell::today(), parent);
    w.exec();
    return (*p)->irt();
}

}  // namespace vexo::online
