#include "taxforms/m30_view.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/helpprint.h"
#include "shell/nyexport.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "taxforms/igazolas_view.h"

namespace vexo::taxforms {

using shell::qs;

namespace {

std::filesystem::path elrendezesek() {
    return shell::report_layouts_dir(shell::ss(QCoreApplication::applicationDirPath()));
}

struct GombLeiras {
    const char* nev;
    const char* felirat;
};
// "Nyomtatás" keeps Enter: the preview takes the hot key N.
constexpr GombLeiras kGombok[] = {{"kilepes", "&Kilépés"},     {"feltolt", "&Feltölt"},
                                  {"kep", "&Nyomtatási kép"},   {"m30exp", "21M30 &exp."},
                                  {"szjaexp", "21SZJA exp."},    {"nyomtatas", "Nyomtatás"}};

}  // namespace

M30Ablak::M30Ablak(std::unique_ptr<M30> model, shell::AbevBeallitas abev, QWidget* parent)
    : QDialog(parent), model_(std::move(model)), abev_(std::move(abev)) {
    setObjectName("m30_2004");
    setWindowTitle(QString::fromLatin1(M30::kFelirat));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint);
    epit();
    fields_ = std::make_unique<shell::CursorFields>(model_->rekord());
    kotes_ = kot(this, model_->kotesi_terv(), *fields_);
    for (const char* f : {"fmegj1", "fmegj2"})
        if (auto* b = dynamic_cast<shell::sajtextbox*>(control(f))) b->setClickselect(true);
    // The brought-in mark: I or N only, checked once the entry is written.
    if (auto* b = dynamic_cast<shell::sajtextbox*>(control("fkmszj")))
        connect(b, &QLineEdit::editingFinished, this, [this, b] {
            QTimer::singleShot(0, this, [this, b] {
                if (kilep_) return;
                if (!model_->fkmszj_ellenoriz()) {
                    frissit();
                    b->setFocus();
                }
            });
        });
    feltolt();
    setWindowState(Qt::WindowMaximized);
    if (QWidget* w = control("fmnev")) w->setFocus();  // page 1 is the active one
}

M30Ablak::~M30Ablak() {
    // The controls go before the record they show.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
    fields_.reset();
}

void M30Ablak::epit() {
    auto* outer = new QVBoxLayout(this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(scroll_);
    auto* content_layout = new QVBoxLayout(content);
    lapok_ = kepernyo_epit(content, content_layout, m30_kepernyo(), model_->mezok());
    // The long column headings wrap.
    for (QLabel* l : content->findChildren<QLabel*>())
        if (l->text().size() > 40 && !l->wordWrap()) {
            l->setWordWrap(true);
            l->setMaximumWidth(l->fontMetrics().averageCharWidth() * 28);
        }
    scroll_->setWidget(content);
    outer->addWidget(scroll_, 1);
    if (lapok_) {
        lapok_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
        connect(lapok_, &QTabWidget::currentChanged, this, [this](int i) {
            if (i == 0)
                if (QWidget* w = control("fmnev")) w->setFocus();
        });
    }

    auto* sor = new QHBoxLayout;
    for (const GombLeiras& g : kGombok) {
        auto* b = new QPushButton(QString::fromUtf8(g.felirat), this);
        b->setObjectName(QString::fromLatin1(g.nev));
        b->installEventFilter(this);
        sor->addWidget(b);
        gombok_.push_back(b);
    }
    sor->addStretch();
    outer->addLayout(sor);
    gomb("nyomtatas")->setDefault(true);
    connect(gomb("kilepes"), &QPushButton::clicked, this, [this] {
        kilep_ = true;
        QDialog::reject();
    });
    connect(gomb("feltolt"), &QPushButton::clicked, this, [this] { feltolt(); });
    connect(gomb("kep"), &QPushButton::clicked, this, [this] { nyomtat(true); });
    connect(gomb("nyomtatas"), &QPushButton::clicked, this, [this] { nyomtat(false); });
    connect(gomb("m30exp"), &QPushButton::clicked, this, [this] { exportal(false); });
    connect(gomb("szjaexp"), &QPushButton::clicked, this, [this] { exportal(true); });
}

QWidget* M30Ablak::control(std::string_view nev) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(qs(nev), Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

QPushButton* M30Ablak::gomb(std::string_view nev) const {
    for (QPushButton* b : gombok_)
        if (b->objectName() == qs(nev)) return b;
    return nullptr;
}

void M30Ablak::hiba(const Error& e) {
    if (e.kind == ErrorKind::Cancelled) return;
    model_->env().prompter.message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
}

void M30Ablak::frissit() { fields_->refresh(); }

void M30Ablak::feltolt() {
    (void)model_->feltolt();  // a failure has been told
    frissit();
}

void M30Ablak::nyomtat(bool kep) {
    if (!shell::commit_focused(this)) return;
    report::PrintJob job;
    job.destination = !pdf_.empty() ? report::Destination::Pdf
                      : kep         ? report::Destination::Preview
                                    : report::Destination::Printer;
    job.pdf_path = pdf_;
    job.parent = this;
    if (Status st = model_->nyomtat(job, elrendezesek()); !st.ok()) hiba(st.error());
    frissit();
}

void M30Ablak::exportal(bool szja) {
    if (!shell::commit_focused(this)) return;
    shell::QtFileDialog qt(this);
    shell::FileDialog& d = dialog_ ? *dialog_ : qt;
    (void)(szja ? model_->export_szja(d, abev_) : model_->export_m30(d, abev_));  // told by the form
    frissit();
}

void M30Ablak::reject() {
    // Esc is "Kilépés".
    kilep_ = true;
    QDialog::reject();
}

void M30Ablak::closeEvent(QCloseEvent* e) {
    if (kilep_) {
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();  // no close box: only "Kilépés" closes
}

bool M30Ablak::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && std::find(gombok_.begin(), gombok_.end(), watched) != gombok_.end())
        scroll_->verticalScrollBar()->setValue(0);  // back to the top, the horizontal position kept
    return QDialog::eventFilter(watched, e);
}

bool jogviszonykiv(const std::vector<payroll::AlkSor>& sorok, payroll::Kijeloles& kij) {
    payroll::AlknykijMod mod;
    mod.cim = "Jogviszonyok kiválasztása";
    mod.szurok = false;
    mod.legfeljebb = kJvTomb;
    mod.tobb_uzenet = kJvTobb;
    return payroll::alknykij_ablakban(sorok, kij, mod);
}

void register_m30(shell::FormRegistry& registry) {
    registry.add_in_workspace("m30_2004", [](shell::Workspace* hivo, const std::vector<Value>&) -> Value {
        shell::Globals& g = shell::globals();
        shell::Prompter& p = shell::control_prompter();
        if (!hivo) {
            p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kNincsHivo);
            return Value();
        }
        QWidget* szulo = QApplication::activeWindow();
        M30::Kornyezet env{g, p, ".", shell::today()};
        env.jogviszonykiv = jogviszonykiv;
        env.varj = [](int ms) {
            QEventLoop loop;
            QTimer::singleShot(ms, &loop, &QEventLoop::quit);
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        };
        auto m = M30::nyit(*hivo, env);
        if (!m) {
            p.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
            return g.bercsopnyom ? Value(false) : Value();
        }
        if (g.bercsopnyom) {
            // Filled at its opening, printed straight to the printer, done.
            if (!(*m)->feltolt().ok()) return Value(false);
            report::PrintJob job;
            job.destination = report::Destination::Printer;
            job.parent = szulo;
            if (Status st = (*m)->csoportos(job, elrendezesek()); !st.ok()) {
                if (st.error().kind != ErrorKind::Cancelled) p.message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
                return Value(false);
            }
            return Value();
        }
        M30Ablak w(std::move(*m), shell::abevbeallitas("."), szulo);
        w.exec();
        return Value();
    });
}

}  // namespace vexo::taxforms
