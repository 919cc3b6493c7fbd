#include "masterdata/bovito_view.h"

#include "shell/sajspinbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "masterdata/mentes.h"
#include "shell/globals.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::masterdata {

namespace fs = std::filesystem;
using shell::qs;
using shell::ss;

namespace {

// The right click of "Rendezés".
class RendezesGomb : public QPushButton {
public:
    using QPushButton::QPushButton;
    std::function<void()> jobb;

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::RightButton && jobb) {
            jobb();
            return;
        }
        QPushButton::mousePressEvent(e);
    }
};

// The program's message boxes, the wait window taken away first: a question never stands
// behind a wait window that says the run is still working.
class WaitAwarePrompter : public shell::QtPrompter {
public:
    using shell::QtPrompter::QtPrompter;
    void message(shell::Ikon ikon, std::string_view title, std::string_view text) override {
        shell::uzenetki();
        shell::QtPrompter::message(ikon, title, text);
    }
    bool question(shell::Ikon ikon, std::string_view title, std::string_view text, bool default_yes) override {
        shell::uzenetki();
        return shell::QtPrompter::question(ikon, title, text, default_yes);
    }
    int ask(shell::Ikon ikon, std::string_view title, std::string_view text, const std::vector<std::string>& buttons,
            int default_button, int cancel) override {
        shell::uzenetki();
        return shell::QtPrompter::ask(ikon, title, text, buttons, default_button, cancel);
    }
};

}  // namespace

Mappavalaszto& mappavalaszto() {
    static Mappavalaszto m = [](QWidget* parent, const QString& title, const fs::path& start) {
        return fs::path(ss(QFileDialog::getExistingDirectory(parent, title, qs(start.string()))));
    };
    return m;
}

Karbantartas kornyezet(shell::Prompter& prompter, const std::string& tema) {
    // One wait window for the whole run, its line changed as the run goes on, painted at most
    // every 50 ms: a pass reports every column it works on.
    auto timer = std::make_shared<QElapsedTimer>();
    auto wait = [tema, timer](const std::string& text) {
        if (text.empty()) {
            shell::uzenetki();
            return;
        }
        shell::uzenet* w = shell::uzform();
        if (!w) {
            shell::uzenetbe(text, tema);
            timer->start();
            return;
        }
        if (timer->isValid() && timer->elapsed() < 50) return;
        w->setUzkiir(text);
        w->repaint();
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        timer->start();
    };
    return Karbantartas{shell::globals(), prompter, fs::current_path(), wait};
}

HelySor hely_sor(QWidget* parent, const QString& caption, const fs::path& start) {
    HelySor h;
    h.hely = new QLineEdit(QDir::toNativeSeparators(qs(start.string())), parent);
    h.hely->setReadOnly(true);
    h.hely->setObjectName("hely");
    h.valaszt = new QPushButton(QStringLiteral(">"), parent);
    h.valaszt->setObjectName("valaszt");
    h.valaszt->setFocusPolicy(Qt::NoFocus);
    h.valaszt->setAutoDefault(false);
    h.valaszt->setFixedWidth(28);
    QLineEdit* box = h.hely;
    QObject::connect(h.valaszt, &QPushButton::clicked, parent, [parent, box, caption] {
        fs::path picked = mappavalaszto()(parent, caption, ss(QDir::fromNativeSeparators(box->text())));
        if (!picked.empty()) box->setText(QDir::toNativeSeparators(qs(picked.string())));
    });
    return h;
}

fs::path hely_of(const HelySor& h) { return ss(QDir::fromNativeSeparators(h.hely->text())); }

QLineEdit* szam_mezo(QWidget* parent) {
    auto* e = new QLineEdit(QStringLiteral("0 bájt"), parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    return e;
}

QString bajtok(int64_t n) {
    // The thousands set off by blanks, as the printouts write amounts.
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(' '));
    return (n < 0 ? QStringLiteral("-") : QString()) + digits + QStringLiteral(" bájt");
}

std::function<void()> meretek_kijelzese(QLineEdit* szukseges, QLineEdit* rendelkezesre, const int64_t& sz,
                                        const int64_t& rend) {
    return [szukseges, rendelkezesre, &sz, &rend] {
        szukseges->setText(bajtok(sz));
        rendelkezesre->setText(rend >= shell::kHelyIsmeretlen ? QStringLiteral("ismeretlen") : bajtok(rend));
        szukseges->repaint();
        rendelkezesre->repaint();
    };
}

void naplo_lista(QListWidget* list, const std::string& line) {
    list->addItem(qs(line));
    list->setCurrentRow(list->count() - 1);
    list->scrollToBottom();
    list->repaint();
}

KarbantartoAblak::KarbantartoAblak(shell::Prompter* prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      own_(prompter ? nullptr : new WaitAwarePrompter(this)),
      prompter_(prompter ? *prompter : *own_) {}

bovito::bovito(shell::Prompter* prompter, QWidget* parent) : KarbantartoAblak(prompter, parent) {
    setWindowTitle(QStringLiteral("Állományok rendezése"));
    model_ = std::make_unique<Bovito>(kornyezet(prompter_, "Állományok rendezése"));

    torzs_ = new QCheckBox(QStringLiteral("&Törzsadatok rendezése"), this);
    torzs_->setChecked(true);
    konyv_ = new QCheckBox(QStringLiteral("Könyvelési adatok re&ndezése"), this);
    konyv_->setChecked(true);
    osszes_ = new QRadioButton(QStringLiteral("&Összes található könyvelés rendezése"), this);
    osszes_->setChecked(true);
    aktualis_ = new QRadioButton(QStringLiteral("&Aktuális könyvelés rendezése"), this);
    evtol_ = new QRadioButton(QStringLiteral("R&endezés megadott könyvelési évtől"), this);
    auto* ev_label = new QLabel(QStringLiteral("Könyvelési &év:"), this);
    ev_ = new shell::sajspinbox(this);
    ev_->setRange(0, 2099);
    ev_->setValue(0);
    ev_->setEnabled(false);
    ev_label->setBuddy(ev_);
    inaktiv_ = new QCheckBox(QStringLiteral("&Inaktív könyvelések rendezése"), this);
    naplo_ = new QListWidget(this);
    auto* gomb = new RendezesGomb(QStringLiteral("&Rendezés"), this);
    rendezes_ = gomb;
    rendezes_->setDefault(true);
    info_ = new QPushButton(QStringLiteral("i"), this);
    info_->setFocusPolicy(Qt::NoFocus);
    info_->setAutoDefault(false);
    info_->setFixedWidth(28);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);

    auto* choices = new QGridLayout;
    choices->addWidget(torzs_, 0, 0, 1, 3);
    choices->addWidget(konyv_, 1, 0, 1, 3);
    choices->addWidget(osszes_, 2, 1, 1, 2);
    choices->addWidget(aktualis_, 3, 1, 1, 2);
    choices->addWidget(evtol_, 4, 1, 1, 2);
    choices->addWidget(ev_label, 5, 1);
    choices->addWidget(ev_, 5, 2, Qt::AlignLeft);
    choices->addWidget(inaktiv_, 6, 1, 1, 2);
    choices->setColumnMinimumWidth(0, 16);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rendezes_);
    buttons->addWidget(info_);
    buttons->addStretch();
    buttons->addWidget(kilepes_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(choices);
    all->addWidget(naplo_, 1);
    all->addLayout(buttons);
    resize(560, 460);

    model_->naplo_sor = [this](const std::string& line) { naplo_lista(naplo_, line); };
    connect(konyv_, &QCheckBox::toggled, this, [this](bool on) {
        osszes_->setEnabled(on);
        aktualis_->setEnabled(on);
    });
    for (QRadioButton* r : {osszes_, aktualis_, evtol_})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            if (on) kor_valtozott();
        });
    connect(rendezes_, &QPushButton::clicked, this, [this] {
        if (!shell::commit_focused(this)) return;  // a year typed that is none keeps the user in it
        BovitoBeallitas b = beallitas();
        if (b.kor == BovitoBeallitas::Kor::Evtol && (b.ev < 1990 || b.ev > 2099)) {
            prompter_.message(shell::Ikon::Figyelmeztetes, "Adatok rendezése",
                              "A könyvelési év 1990 és 2099 közötti négyjegyű szám legyen!");
            ev_->setFocus();
            return;
        }
        setEnabled(false);
        model_->rendezes(b);
        setEnabled(true);
    });
    gomb->jobb = [this] {
        if (model_->afakorr_lehet(beallitas())) model_->afakorr_inditas();
    };
    connect(info_, &QPushButton::clicked, this, [this] {
        prompter_.message(shell::Ikon::Informacio, "FONTOS FIGYELMEZTETÉS!",
                          "FIGYELEM!\n\nKönyvelés megnyitása, nyitó ill. törzsadatok átvétele kizárólag rendezett "
                          "könyvelésből hajtható végre!");
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
}

void bovito::kor_valtozott() {
    bool evtol = evtol_->isChecked();
    ev_->setEnabled(evtol);
    ev_->setValue(evtol ? shell::today().year() - 1 : 0);
    inaktiv_->setEnabled(!aktualis_->isChecked());
    if (evtol) {
        ev_->setFocus();
        ev_->selectAll();
    }
}

BovitoBeallitas bovito::beallitas() const {
    BovitoBeallitas b;
    b.torzsadatok = torzs_->isChecked();
    b.konyvelesek = konyv_->isChecked();
    b.kor = aktualis_->isChecked() ? BovitoBeallitas::Kor::Aktualis
            : evtol_->isChecked()  ? BovitoBeallitas::Kor::Evtol
                                   : BovitoBeallitas::Kor::Osszes;
    b.ev = b.kor == BovitoBeallitas::Kor::Evtol ? ev_->value() : 0;
    b.inaktiv = inaktiv_->isChecked();
    return b;
}

void bovito::run(QWidget* parent) {
    bovito form(nullptr, parent);
    form.exec();
}

}  // namespace vexo::masterdata
