#include "taxforms/igazolas_view.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <map>

#include "platform/report/print.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/helpprint.h"
#include "shell/prompter.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajeditbox.h"
#include "shell/sajtextbox.h"
#include "shell/mdftelepit.h"
#include "taxforms/export.h"

namespace vexo::taxforms {

using shell::qs;

namespace {

// Roughly the width of `chars` average characters of the window's font.
int chars_wide(const QWidget* w, int chars) { return w->fontMetrics().averageCharWidth() * chars + 12; }

// A text box that shows `chars` characters whole: each as wide as a digit when digits are wider
// than the average letter (tax identifiers, tax numbers and social-security numbers are all
// digits), with the box's own margins and frame as its style draws them.
int box_wide(const QLineEdit* e, int chars) {
    const QFontMetrics fm = e->fontMetrics();
    const int ch = std::max(fm.averageCharWidth(), fm.horizontalAdvance(QLatin1Char('0')));
    const QMargins tm = e->textMargins(), cm = e->contentsMargins();
    // QLineEdit keeps 2 pixels on each side of its text and 1 for the caret at the end.
    const int inner = ch * chars + 2 * 2 + 1 + tm.left() + tm.right() + cm.left() + cm.right();
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    return e->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inner, fm.height()), e).width();
}

QWidget* field_control(QWidget* parent, const Mezo* m) {
    QWidget* w = nullptr;
    if (m && m->field_type == 'L') {
        w = new shell::sajcheckbox(QString(), parent);
    } else if (m && m->field_type == 'M') {
        auto* e = new shell::sajeditbox(parent);
        e->setMinimumWidth(chars_wide(e, 50));
        e->setMaximumHeight(e->fontMetrics().height() * 4);
        w = e;
    } else {
        auto* t = new shell::sajtextbox(parent);
        t->setFormscroll(true);
        int chars = 20;
        if (m) {
            if (m->szam()) {
                chars = m->field_len >= 10 ? 16 : m->field_len + 3;
                // A mask shorter than the column admits no more than its own length: a one-digit
                // code needs no amount's box.
                if (!m->im.empty() && int(m->im.size()) < m->field_len) chars = std::min(chars, int(m->im.size()) + 3);
            }
            else if (m->field_type == 'D') chars = 11;
            else chars = std::min(std::max(m->field_len, 4), 70);
        }
        t->setFixedWidth(box_wide(t, chars));
        w = t;
    }
    return w;
}

}  // namespace

IgazolasAblak::IgazolasAblak(std::unique_ptr<Igazolas> model, QWidget* parent) : QDialog(parent), model_(std::move(model)) {
    setWindowTitle(qs(model_->felirat()));
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowMaximizeButtonHint;
    if (model_->leiras().bezaro_gomb) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    if (model_->leiras().max_szelesseg > 0) setMaximumWidth(model_->leiras().max_szelesseg);
    epit();
    fields_ = std::make_unique<shell::CursorFields>(model_->adatlap());
    kotes_ = kot(this, model_->kotesi_terv(), *fields_);
    ablak_kiegeszites(*this);
    // A record of the table is filled at its first opening; later ones show it as saved.
    if (!model_->rekord_valtozat() || model_->uj()) feltolt();
    else frissit();
    rekord_kezeles();
    setWindowState(Qt::WindowMaximized);
    lap_aktiv(0);
    if (QWidget* w = model_->leiras().elso_mezo.empty() ? nullptr : control(model_->leiras().elso_mezo)) w->setFocus();
}

void IgazolasAblak::rekord_kezeles() {
    const IgazolasLeiras& l = model_->leiras();
    if (!l.valtozott && !l.ellenoriz) return;
    for (const Kotes& k : model_->kotesi_terv()) {
        auto* box = dynamic_cast<shell::sajtextbox*>(control(k.mezo));
        if (!box) continue;
        const std::string mezo = k.mezo;
        QObject::connect(box, &QLineEdit::editingFinished, this, [this, box, mezo] {
            QTimer::singleShot(0, this, [this, box, mezo] {
                const IgazolasLeiras& l = model_->leiras();
                if (l.ellenoriz) {
                    if (auto hiba = l.ellenoriz(mezo, model_->kezi().mezo(mezo))) {
                        shell::control_prompter().message(shell::Ikon::Informacio, "Hibás adat", *hiba);
                        box->setFocus();
                        return;
                    }
                }
                if (l.valtozott) {
                    if (Status st = l.valtozott(model_->kezi(), mezo); !st.ok()) hiba(st.error());
                    frissit();
                }
            });
        });
    }
}

void IgazolasAblak::lap_aktiv(int index) {
    const auto& lapok = model_->leiras().kepernyo.lapok;
    if (index < 0 || size_t(index) >= lapok.size()) return;
    if (lapok_) frissit();
    if (QWidget* w = lapok[size_t(index)].elso.empty() ? nullptr : control(lapok[size_t(index)].elso)) w->setFocus();
}

IgazolasAblak::~IgazolasAblak() {
    // The controls go before the record they show.
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) delete w;
    fields_.reset();
}

QTabWidget* kepernyo_epit(QWidget* content, QVBoxLayout* layout, const Kepernyo& k, const std::vector<Mezo>& mezok) {
    std::map<std::string, const Mezo*> rows;
    for (const Mezo& m : mezok) rows[shell::text::lower_ascii(m.field_name)] = &m;
    QTabWidget* lapok = nullptr;
    const bool tabs = k.lapok.size() > 1 || (k.lapok.size() == 1 && !k.lapok[0].felirat.empty());
    if (tabs) {
        lapok = new QTabWidget(content);
        lapok->setObjectName("lapok");
        layout->addWidget(lapok);
    }
    int page_no = 0;
    for (const Lap& lap : k.lapok) {
        ++page_no;
        QWidget* page = tabs ? new QWidget(lapok) : content;
        if (tabs) page->setObjectName(qs(lap.nev.empty() ? "oldal" + std::to_string(page_no) : lap.nev));
        auto* blocks = new QVBoxLayout;
        QGridLayout* grid = nullptr;
        int row = 0;
        int columns = 1;
        // A grid per block of lines: a line holding only a block break starts the next, with
        // columns of its own.
        auto next_grid = [&](size_t from) {
            if (grid) {
                grid->setColumnStretch(columns, 1);
                blocks->addLayout(grid);
            }
            grid = new QGridLayout;
            grid->setHorizontalSpacing(8);
            grid->setVerticalSpacing(3);
            row = 0;
            columns = 1;
            for (size_t i = from; i < lap.sorok.size() && !blokkhatar(lap.sorok[i]); ++i)
                columns = std::max(columns, int(lap.sorok[i].size()));
        };
        next_grid(0);
        for (size_t n = 0; n < lap.sorok.size(); ++n) {
            const Sor& s = lap.sorok[n];
            if (blokkhatar(s)) {
                next_grid(n + 1);
                continue;
            }
            int col = 0;
            for (const Elem& e : s) {
                switch (e.fajta) {
                    case Elem::Fajta::Mezo:
                    case Elem::Fajta::Rejtett: {
                        auto it = rows.find(shell::text::lower_ascii(e.szoveg));
                        QWidget* w = field_control(page, it == rows.end() ? nullptr : it->second);
                        w->setObjectName(qs(e.szoveg));
                        w->setProperty(kMezoTulajdonsag, true);
                        if (e.fajta == Elem::Fajta::Rejtett) w->hide();
                        grid->addWidget(w, row, col, Qt::AlignLeft | Qt::AlignVCenter);
                        break;
                    }
                    case Elem::Fajta::Felirat: {
                        auto* l = new QLabel(qs(e.szoveg), page);
                        l->setWordWrap(col == 0 && s.size() > 1);
                        if (l->wordWrap()) l->setMaximumWidth(chars_wide(l, 70));
                        if (!e.nev.empty()) l->setObjectName(qs(e.nev));
                        grid->addWidget(l, row, col);
                        break;
                    }
                    case Elem::Fajta::Fejlec: {
                        auto* l = new QLabel(qs(e.szoveg), page);
                        QFont f = l->font();
                        f.setBold(true);
                        l->setFont(f);
                        grid->addWidget(l, row, 0, 1, columns);
                        break;
                    }
                    case Elem::Fajta::Gomb: {
                        auto* b = new QPushButton(qs(e.szoveg), page);
                        b->setObjectName(qs(e.nev));
                        b->setFocusPolicy(Qt::ClickFocus);  // Tab passes it by
                        b->setAutoDefault(false);
                        b->setFixedWidth(chars_wide(b, 3));
                        grid->addWidget(b, row, col, Qt::AlignLeft);
                        break;
                    }
                    case Elem::Fajta::Opciok: {
                        auto* box = new QWidget(page);
                        box->setObjectName(qs(e.nev));
                        auto* h = new QHBoxLayout(box);
                        h->setContentsMargins(0, 0, 0, 0);
                        auto* group = new QButtonGroup(box);
                        int i = 0;
                        for (const QString& c : qs(e.szoveg).split('|')) {
                            auto* rb = new QRadioButton(c, box);
                            rb->setObjectName(qs(e.nev + std::to_string(++i)));
                            group->addButton(rb, i);
                            h->addWidget(rb);
                        }
                        group->button(1)->setChecked(true);
                        h->addStretch();
                        grid->addWidget(box, row, 0, 1, columns);
                        break;
                    }
                    case Elem::Fajta::Szakasz: break;
                }
                ++col;
            }
            ++row;
        }
        grid->setColumnStretch(columns, 1);
        grid->setRowStretch(row, 1);
        blocks->addLayout(grid, 1);
        if (tabs) {
            page->setLayout(blocks);
            lapok->addTab(page, qs(lap.felirat));
        } else {
            layout->addLayout(blocks);
        }
    }
    return lapok;
}

void IgazolasAblak::epit() {
    auto* outer = new QVBoxLayout(this);
    const IgazolasLeiras& l = model_->leiras();
    if (!l.forrasok.empty()) {
        // The source choice above the pages; choosing an item refills the record.
        forras_ = new QComboBox(this);
        forras_->setObjectName("forras");
        for (const std::string& t : l.forrasok) forras_->addItem(qs(t));
        forras_->setCurrentIndex(model_->forras() - 1);
        forras_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        auto* row = new QHBoxLayout;
        row->addWidget(forras_);
        row->addStretch();
        outer->addLayout(row);
        connect(forras_, &QComboBox::currentIndexChanged, this, [this](int i) {
            if (i < 0 || i + 1 == model_->forras()) return;
            if (!shell::commit_focused(this)) return;
            if (Status st = model_->forras_valaszt(i + 1); !st.ok()) hiba(st.error());
            frissit();
        });
    }
    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll_);
    auto* content_layout = new QVBoxLayout(content);
    lapok_ = kepernyo_epit(content, content_layout, model_->leiras().kepernyo, model_->mezok());
    if (lapok_) {
        if (l.felkover_ful) lapok_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
        connect(lapok_, &QTabWidget::currentChanged, this, [this](int i) { lap_aktiv(i); });
    }
    scroll_->setWidget(content);
    outer->addWidget(scroll_, 1);

    auto* buttons = new QHBoxLayout;
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    feltolt_ = new QPushButton(QStringLiteral("&Feltölt"), this);
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setDefault(true);
    for (QPushButton* b : {kilepes_, feltolt_, nyomtatas_}) {
        b->installEventFilter(this);
        buttons->addWidget(b);
    }
    if (l.abev) {
        exportalas_ = new QPushButton(QStringLiteral("&Exportálás ABEV-be"), this);
        exportalas_->installEventFilter(this);
        buttons->addWidget(exportalas_);
        connect(exportalas_, &QPushButton::clicked, this, [this] { exportal(); });
    }
    buttons->addStretch();
    outer->addLayout(buttons);
    connect(kilepes_, &QPushButton::clicked, this, [this] {
        if (!kilepes_kerdes()) return;
        kilep_ = true;
        QDialog::reject();
    });
    connect(feltolt_, &QPushButton::clicked, this, [this] { feltolt(); });
    connect(nyomtatas_, &QPushButton::clicked, this, [this] { nyomtat(); });
}

QWidget* IgazolasAblak::control(std::string_view nev) const {
    for (QWidget* w : findChildren<QWidget*>())
        if (w->objectName().compare(qs(nev), Qt::CaseInsensitive) == 0) return w;
    return nullptr;
}

void IgazolasAblak::hiba(const Error& e) {
    shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, e.message);
}

void IgazolasAblak::frissit() { fields_->refresh(); }

void IgazolasAblak::feltolt() {
    if (Status st = model_->feltolt(); !st.ok()) hiba(st.error());
    frissit();
}

bool IgazolasAblak::kilepes_kerdes() {
    if (!model_->rekord_valtozat()) return true;
    if (!shell::commit_focused(this)) return false;
    const bool ment = shell::control_prompter().question(shell::Ikon::Informacio, "Mentés", "Adatok elmenthetőek?", true);
    if (Status st = model_->kilep(ment); !st.ok()) {
        hiba(st.error());
        return false;
    }
    return true;
}

void IgazolasAblak::exportal() {
    if (!shell::commit_focused(this)) return;
    shell::QtFileDialog sajat(this);
    (void)model_->exportal(dialog_ ? *dialog_ : sajat, shell::control_prompter());  // told by the model
}

void IgazolasAblak::nyomtat() {
    if (!shell::commit_focused(this)) return;
    const shell::Globals& g = model_->kezi().g;
    report::PrintJob job;
    job.destination = pdf_.empty() ? report::route(g.bx[1], g.bx[2]) : report::Destination::Pdf;
    job.pdf_path = pdf_;
    job.parent = this;
    auto layouts = shell::report_layouts_dir(shell::ss(QCoreApplication::applicationDirPath()));
    if (model_->rekord_valtozat()) {
        const bool csak_o = shell::control_prompter().question(
            shell::Ikon::Kerdes, "Nyilatkozat nyomtatás",
            "Csak a kijelölt alkalmazottnak nyomtassuk ki a nyomtatványt? (Ha a NEM-re kattint, az összes elkészült "
            "űrlap nyomtatásra kerül.)",
            true);
        Status st = model_->nyomtat_rekordok(job, layouts, csak_o);
        if (!st.ok() && st.error().kind != ErrorKind::Cancelled) hiba(st.error());
        frissit();
        return;
    }
    Status st = model_->nyomtat(job, layouts);
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) hiba(st.error());
    frissit();
}

void IgazolasAblak::reject() {
    // Esc is "Kilépés".
    if (!kilep_ && !kilepes_kerdes()) return;
    kilep_ = true;
    QDialog::reject();
}

void IgazolasAblak::closeEvent(QCloseEvent* e) {
    if (kilep_ || model_->leiras().bezaro_gomb) {
        kilep_ = true;
        QDialog::closeEvent(e);
        return;
    }
    e->ignore();  // no close box: only "Kilépés" closes
}

bool IgazolasAblak::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !(windowState() & Qt::WindowMaximized)) setWindowState(Qt::WindowMaximized);
    return QDialog::event(e);
}

bool IgazolasAblak::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn &&
        (watched == kilepes_ || watched == feltolt_ || watched == nyomtatas_ || (exportalas_ && watched == exportalas_)))
        scroll_->verticalScrollBar()->setValue(0);  // the view goes back to its top, across kept
    return QDialog::eventFilter(watched, e);
}

Value igazolas_futtat(const IgazolasLeiras& leiras, shell::Workspace* caller, QWidget* parent) {
    shell::Prompter& p = shell::control_prompter();
    if (!caller) {
        p.message(shell::Ikon::Figyelmeztetes, shell::kCimFigyelem, kNincsHivo);
        return Value();
    }
    if (!parent) parent = QApplication::activeWindow();
    auto model = Igazolas::nyit(leiras, *caller, shell::globals(), ".", p);
    if (!model) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, model.error().message);
        return Value();
    }
    IgazolasAblak w(std::move(*model), parent);
    w.exec();
    return Value();
}

}  // namespace vexo::taxforms
