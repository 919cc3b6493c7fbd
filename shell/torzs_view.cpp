/*
 * Builds and runs the dialog that shows a register: the description held by the model becomes a
 * list, a search box, detail controls on grid pages and a row of buttons. Control flows one way: a
 * button, key or focus change calls the model, then `frissit` reads the model's state back and
 * sets enabling, visibility and the current row from it, so the widgets keep no state of the
 * record themselves. Detail controls write through sources that the model hands out, and two maps
 * tie each control to its field name for the event filter and the redraw. The model must outlive
 * the dialog, and after an action that may change the rows the list is renewed before `frissit`
 * runs. Field checks that fail while the focus is moving send it back through a zero timer, once
 * the move is over.
 */
#include "shell/torzs_view.h"

#include <QScrollArea>

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

#include "shell/datumbev.h"
#include "shell/mainwindow.h"
#include "shell/dialogelemek.h"
#include "shell/helpprint.h"
#include "shell/kodkiv_view.h"
#include "shell/sajcheckbox.h"
#include "shell/sajcombobox.h"
#include "shell/sajeditbox.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::shell {

namespace {

// Option buttons bound to a source: each button stands for a value. They stand side by side where
// that is not wider than a box of the page, else one below the other.
class Opciok : public QWidget {
public:
    // `bind` must follow before a button can be pressed, since a click writes through `link_`.
    Opciok(const Elemek& elemek, QWidget* parent) : QWidget(parent) {
        auto* row = new QBoxLayout(QBoxLayout::LeftToRight, this);
        row->setContentsMargins(0, 0, 0, 0);
        for (size_t i = 0; i < elemek.size(); ++i) {
            auto* b = new QRadioButton(qs(elemek[i].first), this);
            values_.push_back(elemek[i].second);
            buttons_.push_back(b);
            row->addWidget(b);
            connect(b, &QRadioButton::clicked, this, [this, i] {
                // The click only proposes a value. `refresh` then reads the source again, so after
                // a refused write, or a rule that set something else, the buttons show what the
                // field really holds and not what was pressed.
                if (Status s = link_->set(values_[i]); !s)
                    control_prompter().message(Ikon::Figyelmeztetes, kCimFigyelem, s.error().message);
                refresh();
            });
        }
        row->addStretch();
        // The width can be measured only when all the buttons are in. A row that needs 380 pixels
        // stays a row, one that needs 381 is stacked.
        if (row->sizeHint().width() > kSorSzeles) row->setDirection(QBoxLayout::TopToBottom);
    }
    void bind(SourcePtr source) {
        // The link calls `refresh` on a redraw, so a value set by a rule reaches the buttons too.
        link_.attach(std::move(source), [this] { refresh(); });
        refresh();
    }
    const std::vector<QRadioButton*>& buttons() const { return buttons_; }

private:
    static constexpr int kSorSzeles = 380;
    void refresh() {
        Value v = link_->get();
        for (size_t i = 0; i < buttons_.size(); ++i) {
            // The signals are held back so that showing a value is not taken for a change made by
            // the user.
            QSignalBlocker quiet(buttons_[i]);
            // Qt does not let the checked button of an exclusive group be unchecked by
            // `setChecked(false)`. With exclusivity off for the moment, a value that matches no
            // button leaves them all empty: for buttons 1 and 2 and a field holding 3, neither
            // stays checked.
            buttons_[i]->setAutoExclusive(false);
            buttons_[i]->setChecked(same_value(values_[i], v));
            buttons_[i]->setAutoExclusive(true);
        }
    }
    std::vector<Value> values_;
    std::vector<QRadioButton*> buttons_;
    SourceLink link_;
};

// The empty value of a field's type (what Del leaves in a list).
Value blank_of(const Value& v) {
    if (v.is_numeric()) return Value(Decimal(0));
    if (v.type() == ValueType::Logical) return Value(false);
    // A value that is neither a number nor a logical gets the empty text.
    return Value(std::string());
}

QPushButton* button(QWidget* parent, const char* caption, const std::string& tip) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    // Push buttons in a dialog are auto-default in Qt and would become the default button when
    // focused. Here `frissit` alone chooses the default.
    b->setAutoDefault(false);
    if (!tip.empty()) b->setToolTip(qs(tip));
    return b;
}

QLabel* caption_label(const std::string& text, QWidget* buddy, QWidget* parent) {
    auto* l = new QLabel(qs(text), parent);
    // The buddy link does two jobs: the access key moves the focus to the control, and `frissit`
    // finds a control's caption by it.
    l->setBuddy(buddy);
    return l;
}

// A caption's access key is its control's: while the control is closed the caption gives the
// key up, so that a button of the same letter (Alt+M of "Módosítás" beside "Megnevezés:" while
// browsing) is pressed by it, not only focused.
void felirat_kulcsa(QLabel* l, bool nyitva) {
    // The full caption is kept in a property at the first call, because the text on the label
    // loses its "&" while the control is closed. A caption changed later by `setText` alone is put
    // back to the kept one at the next redraw.
    QVariant v = l->property("vexo_felirat");
    if (!v.isValid()) {
        v = l->text();
        l->setProperty("vexo_felirat", v);
    }
    QString t = v.toString();
    // A doubled "&&" is a literal ampersand and must survive. It is parked as the character 1
    // while the single ones are removed: "A && &B" becomes "A && B".
    if (!nyitva) t = t.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(QStringLiteral("\x01"), QStringLiteral("&&"));
    if (l->text() != t) l->setText(t);
}

}  // namespace

TorzsKornyezet torzs_kornyezet() {
    // One file dialog object serves every call and lives until the program ends, because the
    // environment keeps only a pointer to it.
    static QtFileDialog files(nullptr);
    // The data folder is the current directory at the time of the call. The empty member is
    // `jelzes`, which the dialog's constructor fills with its own status line.
    TorzsKornyezet env{globals(), control_prompter(), std::filesystem::current_path(), &files,
                       report_layouts_dir(ss(QCoreApplication::applicationDirPath())), {}, &forms()};
    return env;
}

void torzskez::run(const TorzsLeiras& leiras, const TorzsNezet& nezet, TorzsKornyezet env, QWidget* parent) {
    // Taken before `env` is moved into the model, because the error branch below still needs it.
    Prompter& prompter = env.prompter;
    auto model = Torzs::open(leiras, std::move(env));
    if (!model) {
        prompter.message(Ikon::Hiba, "HIBA!", model.error().message);
        return;
    }
    // Declared after `model`, so it is destroyed first; its destructor still uses the model. The
    // model keeps a reference to `leiras`, which therefore has to live until `exec` returns.
    torzskez form(**model, nezet, parent ? parent : QApplication::activeWindow());
    form.exec();
}

// The order of the steps matters: list, pages, buttons and status line first, then the described
// fields, then the form's builder. The builder may call `hozzaad`, which runs `frissit`, and that
// touches the list and the buttons without testing that they exist.
torzskez::torzskez(Torzs& model, const TorzsNezet& nezet, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), model_(model), nezet_(nezet) {
    const TorzsLeiras& l = model.leiras();
    if (l.bezaro_gomb) setWindowFlag(Qt::WindowCloseButtonHint, true);
    // A register without a title of its own is titled by its heading, as every window is named.
    setWindowTitle(qs(l.ablakcim.empty() ? l.fejlec : l.ablakcim));
    setModal(true);
    if (l.hazon > 0) model.g().hazon = l.hazon;
    // A notice function given by the caller is kept. The label is created further down; the lambda
    // looks it up when it is called, so it may be set up before the label exists.
    if (!model.env().jelzes) model.env().jelzes = [this](const std::string& t) { allapotsor_->setText(qs(t)); };

    auto* all = new QVBoxLayout(this);
    all->addWidget(heading_label(qs(l.fejlec), this));

    // The list with its search box on the left, the detail fields on the right.
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    // Both layouts are kept because `lapok_igazit` needs the spacing of the one and the minimum
    // width of the other.
    torzs_ = body;
    bal_ = left;
    if (l.kereso) {
        // The box gets two functions. The first searches and answers the row, or nothing for a
        // miss; a hit whose row is not known (-1) is given as row 0, so that it is not taken for a
        // miss. The second ignores the row it is given, since `mutat_aktualis` asks the model for
        // it.
        kereso_ = new KodkivKereso(
            [this](const QString& t) -> Result<std::optional<int>> {
                auto hit = model_.keres(ss(t));
                if (!hit) return hit.error();
                if (!*hit) return std::optional<int>();
                return std::optional<int>(std::max(0, model_.aktualis_sor()));
            },
            [this](int) { mutat_aktualis(); }, this);
        kereso_->setObjectName("kereso");
        left->addWidget(kereso_);
    }
    std::vector<KodlistaModel::Oszlop> oszlopok;
    for (auto& o : l.oszlopok) oszlopok.push_back({qs(o.fejlec), o.mezo, o.maszk});
    sorok_ = new KodlistaModel(model.lista(), std::move(oszlopok), this);
    sorok_->set_kiemelo(model.leiras().kiemelo_mezo);
    lista_ = kodlista_nezet(this, sorok_);
    lista_->setObjectName("lista");
    lista_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (!l.lista_fejlec) lista_->horizontalHeader()->hide();
    int oszlopszeles = 0;
    for (size_t i = 0; i < l.oszlopok.size(); ++i)
        if (l.oszlopok[i].szelesseg > 0) {
            lista_->setColumnWidth(int(i), l.oszlopok[i].szelesseg);
            oszlopszeles += l.oszlopok[i].szelesseg;
        }
    // The list is made wide enough to show its fixed columns without a horizontal scroll bar.
    // Columns of 80 and 200 pixels with a frame of 1 and a scroll bar of 16 give 280 + 2 + 16 =
    // 298, plus the row header when it is shown. Columns without a width of their own add nothing.
    if (nezet_.lista_oszlopszeles && oszlopszeles > 0)
        lista_->setMinimumWidth(oszlopszeles + 2 * lista_->frameWidth() +
                                lista_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                                (!lista_->verticalHeader()->isHidden() ? lista_->verticalHeader()->sizeHint().width() : 0));
    lista_->horizontalHeader()->setSectionsClickable(true);
    connect(lista_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { rendez(c); });
    connect(lista_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // `mutat_aktualis` moves the current row itself and raises `lep_` meanwhile. Without this
        // test, showing the model's record would call back into the model as if the user had
        // moved.
        if (lep_ || !i.isValid()) return;
        if (auto st = model_.lep(i.row()); !st.ok()) model_.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
    });
    left->addWidget(lista_, 1);
    body->addLayout(left, 2);

    auto* right = new QVBoxLayout;
    if (!l.lapok.empty()) {
        lapok_ = new QTabWidget(this);
        lapok_->setObjectName("lapok");
        // Each page in a scroll area of its own: on a screen narrower than a page's rows the page
        // scrolls, and the window still fits the screen.
        for (auto& cap : l.lapok) {
            auto* gorgeto = new QScrollArea(lapok_);
            gorgeto->setWidgetResizable(true);
            gorgeto->setFrameShape(QFrame::NoFrame);
            auto* page = new QWidget(gorgeto);
            gorgeto->setWidget(page);
            lapok_->addTab(gorgeto, qs(cap));
            lap_widgets_.push_back(page);
        }
        // The caption of the active tab in bold.
        lapok_->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
        right->addWidget(lapok_, 1);
    } else {
        // Without tabs there is still one page, so page 0 exists in every register and the rest of
        // the code needs no second path.
        auto* page = new QWidget(this);
        lap_widgets_.push_back(page);
        right->addWidget(page, 1);
    }
    for (QWidget* page : lap_widgets_) {
        auto* grid = new QGridLayout(page);
        grid->setColumnStretch(1, 1);
        racsok_.push_back(grid);
        sorszam_.push_back(0);
    }
    // The list has the share 2 and the details 3, so the details get three fifths of the width.
    // `lapok_igazit` reckons with the same 3 / 5; the two must change together.
    body->addLayout(right, 3);
    all->addLayout(body, 1);

    // The buttons.
    const TorzsTippek& t = l.tippek;
    auto* buttons = new QHBoxLayout;
    uj_ = button(this, "&Új tétel", t.uj);
    modositas_ = button(this, "&Módosítás", t.modositas);
    torles_ = button(this, "&Törlés", t.torles);
    mentes_ = button(this, "&Mentés", t.mentes);
    megsem_ = button(this, "Még&sem", t.megsem);
    kilepes_ = button(this, "&Kilépés", t.kilepes);
    uj_->setObjectName("uj");
    modositas_->setObjectName("modositas");
    torles_->setObjectName("torles");
    mentes_->setObjectName("mentes");
    megsem_->setObjectName("megsem");
    kilepes_->setObjectName("kilepes");
    for (auto* b : {uj_, modositas_, torles_, mentes_, megsem_, kilepes_}) buttons->addWidget(b);
    // Either a report layout or an export name brings the button: a left click prints, a right
    // click exports.
    if (!l.nyomtatas.empty() || !l.export_nev.empty()) {
        nyomtatas_ = new QToolButton(this);
        nyomtatas_->setObjectName("nyomtatas");
        nyomtatas_->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
        // Pressing it does not take the focus, so the field the user stands in is not left by it.
        nyomtatas_->setFocusPolicy(Qt::NoFocus);
        if (!t.nyomtatas.empty()) nyomtatas_->setToolTip(qs(t.nyomtatas));
        nyomtatas_->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(nyomtatas_, &QToolButton::clicked, this, [this] { nyomtat(); });
        connect(nyomtatas_, &QToolButton::customContextMenuRequested, this, [this] { exportal(); });
        buttons->addStretch();
        buttons->addWidget(nyomtatas_);
    }
    all->addLayout(buttons);
    allapotsor_ = new QLabel(this);
    allapotsor_->setObjectName("allapotsor");
    all->addWidget(allapotsor_);

    connect(uj_, &QPushButton::clicked, this, [this] { uj(); });
    connect(modositas_, &QPushButton::clicked, this, [this] { modosit(); });
    connect(torles_, &QPushButton::clicked, this, [this] { torol(); });
    connect(mentes_, &QPushButton::clicked, this, [this] { ment(); });
    connect(megsem_, &QPushButton::clicked, this, [this] { megsem(); });
    connect(kilepes_, &QPushButton::clicked, this, [this] { kilep(); });
    uj_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(uj_, &QPushButton::customContextMenuRequested, this, [this] {
        // The button's own context signal does not look at the state, so the test is made here.
        // The hook may have changed the table, hence the renewed list before the redraw.
        if (!model_.szerkeszt() && model_.leiras().hookok.uj_jobbklikk) {
            model_.leiras().hookok.uj_jobbklikk(model_);
            sorok_->ujra();
            frissit();
            lista_->setFocus();
        }
    });

    epit_mezok();
    if (nezet_.epit) nezet_.epit(*this);
    // Connected only when the fields and the form's own controls are in place, so that a
    // notification from the model does not reach a half-built window.
    model_.set_frissites([this] { frissit(); });
    resize(nezet_.szelesseg, nezet_.magassag);
    frissit();
    // A page wider than the room it will have on this screen is laid out narrower (measured with
    // the controls the record shows).
    lapok_igazit();
    if (kereso_) kereso_->setFocus();
    else lista_->setFocus();
}

torzskez::~torzskez() {
    // The model lives on after the dialog, and the listener holds a pointer to the dialog.
    model_.set_frissites({});
    if (model_.leiras().hazon > 0) model_.g().hazon = 1;
}

// Pages count from 0, and a register without tabs has page 0 only. An index out of range, a
// negative one included, throws here, while the `lap` of a described field is brought into range
// in `epit_mezok`.
QGridLayout* torzskez::racs(int lap) const { return racsok_.at(size_t(lap)); }
QWidget* torzskez::lap(int lap) const { return lap_widgets_.at(size_t(lap)); }

// Answers nullptr for a name that has no control: an unknown field, a heading, or a field left out
// because its column or source is missing. Callers have to test for it. The ">" buttons are found
// here too, under the field's name with "_kiv" or "_gomb" added.
QWidget* torzskez::vezerlo(std::string_view mezo) const {
    auto it = vezerlok_.find(mezo);
    return it == vezerlok_.end() ? nullptr : it->second;
}

// From here on the control is treated as a field called `nev`: the model's map enables and shows
// it at each redraw, and its focus changes run the leaving rule. A second control under the same
// name takes the first one's place in the lookup.
void torzskez::hozzaad(std::string nev, QWidget* w) {
    nevek_[w] = nev;
    vezerlok_[std::move(nev)] = w;
    w->installEventFilter(this);
    frissit();
}

void torzskez::mindig(QWidget* w) {
    // `frissit` enables these after it has applied the model's map, so a control listed here stays
    // usable in the edit state as well, even if it was also given to `hozzaad`.
    mindig_.push_back(w);
    w->setEnabled(true);
}

void torzskez::set_alapgomb(QPushButton* b) {
    // In browse state Enter presses this button instead of "Módosítás"; `frissit` moves the
    // default mark to match.
    alapgomb_ = b;
    frissit();
}

// Creates the controls and notes for each page what stands on it; placing them is left to
// `lap_rendez`. The two are apart so that `lapok_igazit` can arrange a page again without making
// its controls anew.
void torzskez::epit_mezok() {
    const TorzsLeiras& l = model_.leiras();
    elemek_.assign(lap_widgets_.size(), {});
    for (const TorzsMezo& m : l.mezok) {
        // A page number outside the tabs lands on the nearest page: with three pages 5 becomes 2,
        // and -1 becomes 0.
        size_t p = size_t(std::clamp(m.lap, 0, int(lap_widgets_.size()) - 1));
        QWidget* page = lap_widgets_[p];
        if (m.vezerlo == Vezerlo::Cimke) {
            auto* heading = new QLabel(qs(m.felirat), page);
            QFont f = heading->font();
            f.setBold(true);
            heading->setFont(f);
            // A long heading wraps over the page's width instead of widening the page.
            heading->setWordWrap(true);
            elemek_[p].push_back({heading, nullptr, true, true, false});
            continue;
        }
        QWidget* w = epit_mezo(m, page);
        // A field without a control gets no caption and no place in the grid either.
        if (!w) continue;
        bool checkbox = m.vezerlo == Vezerlo::Jelolo;
        // A check box carries its caption itself.
        QWidget* caption = !m.felirat.empty() && !checkbox ? caption_label(m.felirat, w, page) : nullptr;
        QWidget* placed = w;
        // A ">" button beside the field, enabled and shown with it.
        auto with_button = [&](const std::string& name) {
            // The grid gets the holder in place of the box, so box and button move as one when the
            // page is arranged again.
            auto* holder = new QWidget(page);
            auto* h = new QHBoxLayout(holder);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(w, 1);
            auto* gomb = new QToolButton(holder);
            gomb->setText(">");
            gomb->setFocusPolicy(Qt::NoFocus);
            gomb->setObjectName(qs(name));
            h->addWidget(gomb);
            vezerlok_[name] = gomb;
            // The button is entered under the field's name, so `frissit` asks the model about the
            // field and not about the button.
            nevek_[gomb] = m.mezo;
            placed = holder;
            return gomb;
        };
        // A field gets one button at most, and the picker comes before the form's action. The cast
        // below is unchecked: `kodkiv` belongs on a `Szoveg` or `Jelszo` field, whose control is a
        // `sajtextbox`.
        if (!m.kodkiv.empty()) {
            kodkiv_kapcsol(static_cast<sajtextbox*>(w), m.kodkiv, with_button(m.mezo + "_kiv"), m.kodkiv_arg);
        } else if (m.gomb) {
            const std::string field = m.mezo;
            connect(with_button(m.mezo + "_gomb"), &QToolButton::clicked, this, [this, field] { mezo_gomb(field); });
        }
        // A long text (no picture or a long one) that ends its row takes the row's width up to the
        // page's last column, not the width of the narrow boxes above or below it.
        const bool hosszu = (m.vezerlo == Vezerlo::Szoveg && (m.maszk.empty() || m.maszk.size() >= 20) && m.szelesseg == 0) ||
                            m.vezerlo == Vezerlo::Tobbsoros;
        // A picture of 20 characters makes a text box long, one of 19 does not, and neither does a
        // box with a width of its own. A multi-line box counts as long in either case.
        elemek_[p].push_back({caption, placed, false, m.uj_sor, hosszu});
    }
    for (size_t p = 0; p < elemek_.size(); ++p) lap_rendez(p, 0);
}

// Arranges page `p` at level `szint`, the first time or again. It notes where the controls outside
// the description stand, empties the grid, places the described ones, then puts the others back
// relative to them. On the first call the grid is empty and there are none to put back.
void torzskez::lap_rendez(size_t p, int szint) {
    QGridLayout* g = racsok_[p];
    std::vector<LapElem>& elemek = elemek_[p];
    // The form's own controls (its builder's) stand where they were put beside a described
    // control or below them all: they move with that control.
    struct Sajat {
        QLayoutItem* item;
        int sor, oszlop, sorok, oszlopok;
    };
    std::vector<Sajat> sajat;
    std::set<QWidget*> leirt;
    for (const LapElem& e : elemek) {
        if (e.cimke) leirt.insert(e.cimke);
        if (e.w) leirt.insert(e.w);
    }
    for (int i = 0; i < g->count(); ++i) {
        QLayoutItem* it = g->itemAt(i);
        // An item without a widget, such as a nested layout or a spacer, also counts as the form's
        // own and is kept.
        if (it->widget() && leirt.count(it->widget())) continue;
        Sajat s{it, 0, 0, 0, 0};
        g->getItemPosition(i, &s.sor, &s.oszlop, &s.sorok, &s.oszlopok);
        sajat.push_back(s);
    }
    const int regi_sorok = sorszam_[p];
    // `takeAt` hands the item over to the caller. Those in `sajat` go back to the grid through
    // `addItem` below; the described controls get a new item from `addWidget`, so their old one is
    // deleted.
    while (QLayoutItem* it = g->takeAt(0)) {
        const bool marad = std::any_of(sajat.begin(), sajat.end(), [it](const Sajat& s) { return s.item == it; });
        if (!marad) delete it;  // the described control's place; the control itself stays
    }
    // A grid layout does not forget rows it once had. The stretch given to the old bottom row
    // would otherwise stay in the middle of the new arrangement.
    for (int r = 0; r < g->rowCount(); ++r) g->setRowStretch(r, 0);

    // The described controls: as described (0), each on a row of its own (1), each caption above
    // its control in one column (2).
    int sor = 0, oszlop = 0;
    // A field takes two columns, caption and control. With two fields in the widest row the
    // controls stand in columns 1 and 3, and this becomes 3.
    int utolso = 1;
    if (szint == 0) {
        // The last column a control stands in, for the long texts that end their rows.
        int col = 0;
        bool elso = true;
        for (const LapElem& e : elemek) {
            if (e.fejlec) {
                col = 0;
                elso = true;
                continue;
            }
            if (e.uj_sor || elso) col = 0;
            utolso = std::max(utolso, col + 1);
            col += 2;
            elso = false;
        }
    }
    // True while row `sor` is still empty. It keeps a heading or a new row from leaving a blank
    // row behind, and lets the first field start in row 0 even when it is described as standing
    // beside the one before.
    bool sor_eleje = true;
    for (size_t i = 0; i < elemek.size(); ++i) {
        LapElem& e = elemek[i];
        if (e.fejlec) {
            if (!sor_eleje) ++sor;
            // The span of -1 reaches to the last column of the grid.
            g->addWidget(e.cimke, sor++, 0, 1, -1);
            e.sor = sor - 1;
            e.oszlop = 0;
            oszlop = 0;
            sor_eleje = true;
            continue;
        }
        if (szint == 2) {
            if (!sor_eleje) ++sor;
            // Caption and control share column 0 here; a field without a caption uses one row
            // instead of two.
            if (e.cimke) g->addWidget(e.cimke, sor++, 0);
            e.sor = sor;
            e.oszlop = 0;
            g->addWidget(e.w, sor, 0);
            sor_eleje = false;
            continue;
        }
        if (szint == 1 || e.uj_sor || sor_eleje) {
            if (!sor_eleje) ++sor;
            oszlop = 0;
        }
        if (e.cimke) g->addWidget(e.cimke, sor, oszlop);
        const bool sor_vege = szint == 1 || i + 1 == elemek.size() || elemek[i + 1].fejlec || elemek[i + 1].uj_sor;
        // With `utolso` 3, a long text alone in its row starts in column 1 and spans 3 - 1 + 1 = 3
        // columns. As the second field of a row it starts in column 3 and spans one.
        const int span = szint == 0 && sor_vege && e.hosszu ? utolso - (oszlop + 1) + 1 : 1;
        e.sor = sor;
        e.oszlop = oszlop + 1;
        g->addWidget(e.w, sor, oszlop + 1, 1, std::max(1, span));
        oszlop += 2;
        sor_eleje = false;
    }
    // Counts the rows used: if row 2 is the last and is filled, the answer is 3. After a heading
    // at the end `sor` already points past it.
    const int uj_sorok = sor_eleje ? sor : sor + 1;

    // The form's own controls after the described ones moved.
    int utolso_sor = uj_sorok;
    for (const Sajat& s : sajat) {
        // The anchor is the nearest described control to the left in the same old row. A button in
        // row 2, column 2 beside a box in column 1 goes to row 5, column 2 if the box goes to row
        // 5, column 1. Without an anchor, a control below the described rows keeps its distance
        // from them: row 5 under 4 old rows becomes row 8 under 7 new ones. Otherwise it stays
        // where it was.
        int r = s.sor, c = s.oszlop;
        const LapElem* mellette = nullptr;
        for (const LapElem& e : elemek)
            if (e.w && e.regi_sor == s.sor && e.regi_oszlop < s.oszlop && (!mellette || e.regi_oszlop > mellette->regi_oszlop))
                mellette = &e;
        if (mellette) {
            r = mellette->sor;
            c = mellette->oszlop + (s.oszlop - mellette->regi_oszlop);
        } else if (s.sor >= regi_sorok) {
            r = uj_sorok + (s.sor - regi_sorok);
        }
        g->addItem(s.item, r, c, s.sorok, s.oszlopok);
        utolso_sor = std::max(utolso_sor, r + s.sorok);
    }
    for (LapElem& e : elemek) {
        // The next call compares the form's own controls with these places, so they must be noted
        // after those controls have been moved.
        e.regi_sor = e.sor;
        e.regi_oszlop = e.oszlop;
    }
    sorszam_[p] = uj_sorok;
    // The empty row under the last control takes the spare height and the fields stay together at
    // the top.
    g->setRowStretch(utolso_sor, 1);
    // The stretch goes to the column that holds the controls: 0 with captions above, 1 with
    // captions beside.
    g->setColumnStretch(0, szint == 2 ? 1 : 0);
    g->setColumnStretch(1, szint == 2 ? 0 : 1);
    // Empty before the first page is arranged; growing it leaves the levels of the other pages as
    // they are.
    lap_szint_.resize(elemek_.size(), 0);
    lap_szint_[p] = szint;
}

// Picks for each tab page the arrangement that fits the screen. It has to run after a `frissit`,
// since hidden controls do not count in a layout's minimum width.
void torzskez::lapok_igazit() {
    if (!lapok_) return;
    // The room the pages will have beside the list when the window takes the screen's width: the
    // body's share of the tabs, or what the list leaves them.
    const QSize room = room_on_screen(this);
    const QMargins m = layout()->contentsMargins();
    // For a room of 1024 pixels, margins of 9 and a spacing of 6, 1000 remain. Three fifths are
    // 600; a list that needs 450 leaves 550, the smaller of the two, and less the 8 spare pixels a
    // page may be 542 wide.
    const int belul = room.width() - m.left() - m.right() - std::max(0, torzs_->spacing());
    const int resz = belul * 3 / 5;
    const int hely = std::min(resz, belul - bal_->minimumSize().width()) - 8;
    for (size_t p = 0; p < lap_widgets_.size(); ++p) {
        QWidget* page = lap_widgets_[p];
        // The window has not been shown yet; without this the widths could be measured before the
        // style is applied.
        page->ensurePolished();
        auto szeles = [&] {
            // The layout keeps its sizes once computed, so they are dropped before each
            // measurement.
            racsok_[p]->invalidate();
            return racsok_[p]->totalMinimumSize().width();
        };
        // The first arrangement that fits, else the narrowest.
        int legjobb = 0, legkeskenyebb = szeles();
        // With 542 pixels to fill, widths of 700 and 530 stop at level 1. Widths of 700, 560 and
        // 480 go on to level 2.
        for (int szint = 1; szint <= 2 && legkeskenyebb > hely; ++szint) {
            lap_rendez(p, szint);
            const int sz = szeles();
            if (sz < legkeskenyebb) {
                legkeskenyebb = sz;
                legjobb = szint;
            }
        }
        // The level tried last need not be the best: for 700, 650 and 680 the page stands at level
        // 2 here and is put back to 1.
        if (lap_szint_[p] != legjobb) lap_rendez(p, legjobb);
    }
}

// Makes the control of one field, binds it and enters it in both maps. Answers nullptr when there
// is nothing to place; a source that could not be made has been reported to the user by then.
QWidget* torzskez::epit_mezo(const TorzsMezo& m, QWidget* page) {
    SourcePtr source;
    // Only a field of the table can lack its column. One with a source of its own is built
    // whatever the table holds.
    if (m.hianyozhat && !m.forras && model_.cursor().field_index(m.mezo) < 0) return nullptr;
    if (m.forras) source = m.forras(model_);
    else if (auto s = model_.forras(m.mezo); s) source = *s;
    else {
        model_.prompter().message(Ikon::Hiba, "HIBA!", s.error().message);
        return nullptr;
    }
    QWidget* w = nullptr;
    switch (m.vezerlo) {
        case Vezerlo::Szoveg:
        case Vezerlo::Jelszo: {
            auto* box = new sajtextbox(page);
            box->bind(source);
            if (!m.maszk.empty()) box->setPicture(m.maszk);
            if (!m.formatum.empty()) box->setFormat(m.formatum);
            box->setFormscroll(true);
            box->setClickselect(true);
            if (m.vezerlo == Vezerlo::Jelszo) box->setEchoMode(QLineEdit::Password);
            if (m.gepelesre) {
                const std::string field = m.mezo;
                // The typed text goes to the model as a value that is not yet written; the field
                // itself is written when the box commits.
                box->setOnTyped([this, field](const Value& v) { model_.gepel(field, v); });
            }
            w = box;
            break;
        }
        case Vezerlo::Tobbsoros: {
            auto* box = new sajeditbox(page);
            box->bind(source);
            box->setMaximumHeight(box->fontMetrics().height() * 4);
            w = box;
            break;
        }
        case Vezerlo::Jelolo: {
            auto* box = new sajcheckbox(qs(m.felirat), page);
            box->bind(source);
            // A tick the rules refuse may send the focus elsewhere (a date it needs first) at once.
            connect(box, &QCheckBox::clicked, this, [this] { kert_fokusz(); });
            w = box;
            break;
        }
        case Vezerlo::Lista: {
            auto* box = new sajcombobox(page);
            // `elemforras` goes before `elemek`. It is read here and again in `mezo_gomb`, after a
            // field's action may have added rows to a code table.
            for (auto& [text, value] : m.elemforras ? m.elemforras(model_) : m.elemek) box->addEntry(text, value);
            box->bind(source);
            if (box->count() == 0 && !m.ures_lista.empty()) {
                box->setPlaceholderText(QStringLiteral("(nincs betöltve)"));
                box->setToolTip(qs(m.ures_lista));
            }
            connect(box, &QComboBox::activated, this, [this] { kert_fokusz(); });
            w = box;
            break;
        }
        case Vezerlo::Datum: {
            auto* box = new datumbev(page);
            box->bind(source);
            if (m.gepelesre) {
                const std::string field = m.mezo;
                box->setOnTyped([this, field](const Value& v) { model_.gepel(field, v); });
            }
            w = box;
            break;
        }
        case Vezerlo::Cimke: return nullptr;
        case Vezerlo::Opcio: {
            auto* box = new Opciok(m.elemforras ? m.elemforras(model_) : m.elemek, page);
            box->bind(source);
            w = box;
            break;
        }
    }
    w->setObjectName(qs(m.mezo));
    if (!m.tipp.empty()) w->setToolTip(qs(m.tipp));
    if (m.szelesseg > 0) w->setMaximumWidth(m.szelesseg);
    vezerlok_[m.mezo] = w;
    // `vezerlok_` leads from name to control and `nevek_` back. The filter needs the second, since
    // an event brings only the widget.
    nevek_[w] = m.mezo;
    w->installEventFilter(this);
    if (m.vezerlo == Vezerlo::Datum)
        if (auto* d = static_cast<datumbev*>(w)->datum()) {
            // The focus and the keys go to the edit inside the date box. It is entered under the
            // same field name, otherwise leaving a date would not run the field's rule.
            nevek_[d] = m.mezo;
            d->installEventFilter(this);
        }
    return w;
}

// Gives the registered controls the behaviour that depends on their field: F2 for its action, Del
// to empty a list, the hint on the status line, and the rule on leaving. Widgets not in `nevek_`
// pass straight through.
bool torzskez::eventFilter(QObject* watched, QEvent* e) {
    auto it = nevek_.find(watched);
    if (it == nevek_.end()) return QDialog::eventFilter(watched, e);
    const std::string nev = it->second;
    const TorzsMezo* m = model_.mezo(nev);
    if (e->type() == QEvent::KeyPress && m && m->gomb && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2 &&
        qobject_cast<QToolButton*>(watched) == nullptr) {
        mezo_gomb(nev);
        return true;
    }
    if (e->type() == QEvent::KeyPress && m && m->del_urit && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        // The value is written through the field's source, as a choice by the user would be, so
        // the form's rules run. The key is swallowed even when the field is closed.
        if (auto s = model_.forras(nev); s && model_.engedelyezett(nev)) (void)(*s)->set(blank_of((*s)->get()));
        return true;
    }
    // A list without entries says on the status line where they come from.
    auto* lista = qobject_cast<QComboBox*>(watched);
    // A control added by the form has no description; its text is then empty and the status line
    // is left alone.
    const std::string& sor =
        m && m->allapotsor.empty() && lista && lista->count() == 0 ? m->ures_lista : (m ? m->allapotsor : std::string());
    if (e->type() == QEvent::FocusIn && !sor.empty()) allapotsor_->setText(qs(sor));
    if (e->type() == QEvent::FocusOut) {
        if (!sor.empty()) allapotsor_->clear();
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && model_.szerkeszt() && model_.leiras().hookok.elhagyva &&
            leaves_control(w, static_cast<QFocusEvent*>(e)->reason())) {
            // The control's entry first (its own handler then finds nothing new), then the rule;
            // for the edit inside a date box, the date box's (the redraw after the rule would
            // otherwise refill the box from the field before the date typed is taken).
            auto* entry = dynamic_cast<Committable*>(w);
            if (!entry)
                if (auto c = vezerlok_.find(nev); c != vezerlok_.end()) entry = dynamic_cast<Committable*>(c->second);
            if (entry && !entry->commit()) {
                // The focus is still on its way to another widget while this event is handled, so
                // it is called back by a zero timer when the move is done. With `w` as the timer's
                // context the call is dropped if the widget is gone by then.
                QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
                return true;
            }
            bool go = model_.leiras().hookok.elhagyva(model_, nev);
            model_.frissit();
            // The request is taken out of the model even when the rule refused, so it cannot act
            // on a later, unrelated field. A refusal goes before the request: the focus returns to
            // the field.
            auto tovabb = model_.fokusz_keres();
            if (!go) QTimer::singleShot(0, w, [w] { w->setFocus(Qt::OtherFocusReason); });
            else if (tovabb) QTimer::singleShot(0, this, [this, hol = *tovabb] { fokusz(hol); });
        }
    }
    return QDialog::eventFilter(watched, e);
}

// Brings the window in line with the model. It may be called at any time once the window is built
// and changes nothing in the record, so actions call it freely, sometimes after the model has
// already done so.
void torzskez::frissit() {
    const bool edit = model_.szerkeszt();
    const TorzsLeiras& l = model_.leiras();
    for (auto& [nev, w] : vezerlok_) {
        std::string field = nev;
        // For a ">" button this gives the field it belongs to; for a control under its own name it
        // gives the same name.
        if (auto it = nevek_.find(w); it != nevek_.end()) field = it->second;
        w->setEnabled(model_.engedelyezett(field));
        w->setVisible(model_.lathato(field));
        // Captions follow their control.
        for (QLabel* lab : findChildren<QLabel*>())
            if (lab->buddy() == w) {
                lab->setVisible(model_.lathato(field));
                felirat_kulcsa(lab, model_.engedelyezett(field));
            }
    }
    // Must stand after the loop above, which may just have disabled these.
    for (QWidget* w : mindig_) w->setEnabled(true);
    if (lapok_) {
        for (int i = 0; i < lapok_->count(); ++i) lapok_->setTabEnabled(i, model_.lap_engedelyezett(i));
        // A page that became disabled while it was shown gives way to the first page.
        if (!model_.lap_engedelyezett(lapok_->currentIndex())) lapok_->setCurrentIndex(0);
    }
    // While a record is being edited the list and the search box are closed, so the current record
    // cannot change under the edit.
    lista_->setEnabled(!edit);
    if (kereso_) kereso_->setEnabled(!edit);
    // Without `ures_tilt` the two buttons stay enabled on an empty list as well.
    const bool van = !l.ures_tilt || model_.lista().sorok() > 0;
    uj_->setEnabled(!edit);
    modositas_->setEnabled(!edit && van);
    torles_->setEnabled(!edit && van);
    kilepes_->setEnabled(!edit);
    mentes_->setEnabled(edit);
    megsem_->setEnabled(edit);
    if (nyomtatas_) nyomtatas_->setEnabled(!edit || l.nyomtatas_szerkesztve);
    // Enter never saves: "Mentés" is no default button while editing.
    modositas_->setDefault(!edit && !alapgomb_);
    if (alapgomb_) alapgomb_->setDefault(!edit);
    if (l.sorrend_kiemelt)
        for (size_t i = 0; i < l.oszlopok.size(); ++i)
            if (l.oszlopok[i].sorrend == model_.sorrend()) {
                sorok_->set_kiemelt(int(i));
                break;
            }
    mutat_aktualis();
    // Comes last, so what the form sets for its controls here stands over what the model's map
    // gave them.
    if (nezet_.frissites) nezet_.frissites(*this);
}

// Moves the list to the model's current record, never the other way round. `lep_` has to be raised
// over the whole move, because setting the current index signals a row change like a click does.
void torzskez::mutat_aktualis() {
    int sor = model_.aktualis_sor();
    lep_ = true;
    if (sor >= 0) {
        QModelIndex i = sorok_->index(sor, 0);
        if (lista_->currentIndex().row() != sor) lista_->setCurrentIndex(i);
        lista_->scrollTo(i);
    } else {
        lista_->clearSelection();
    }
    lep_ = false;
    // The rows are painted again even if the position is the same, since the values of the record
    // may have changed.
    lista_->viewport()->update();
}

void torzskez::rendez(int oszlop) {
    const TorzsLeiras& l = model_.leiras();
    // The argument is a column and not an order; a column with `sorrend` -1 ignores the click.
    // Clicks on the header are ignored during an edit as well, because a new order goes to the
    // first record.
    if (model_.szerkeszt() || oszlop < 0 || oszlop >= int(l.oszlopok.size()) || l.oszlopok[size_t(oszlop)].sorrend < 0) return;
    if (auto st = model_.rendez(l.oszlopok[size_t(oszlop)].sorrend); !st.ok())
        model_.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
    sorok_->ujra();
    sorok_->set_kiemelt(oszlop);
    if (kereso_) {
        // The text in the box was typed for the field of the former order and would mean nothing
        // in the new one.
        kereso_->csendben({});
        kereso_->setFocus();
    }
    frissit();
}

// The common end of a save, a cancel and a deletion. It runs after the list has been renewed,
// because a kept search text is looked up in the rows as they are now.
void torzskez::utana(const Utana& u) {
    if (kereso_ && u.kereses) {
        auto talalt = model_.keres(ss(kereso_->text()));
        // A text that finds nothing any more, for instance after its record was deleted, leads to
        // the first record.
        if (!talalt.ok() || !*talalt) (void)model_.elso();
        frissit();
    } else if (kereso_) {
        kereso_->csendben({});
    }
    // A register without a search box gets the focus in the list where the description asks for
    // the box. `Marad` leaves it where it is.
    if (u.fokusz == Fokusz::Kereso && kereso_) kereso_->setFocus();
    else if (u.fokusz != Fokusz::Marad) lista_->setFocus();
}

void torzskez::uj() {
    if (auto st = model_.uj_tetel(); !st.ok()) {
        model_.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
        return;
    }
    frissit();
    if (lapok_) lapok_->setCurrentIndex(model_.leiras().kod_lap);
    const std::string& first = model_.leiras().szerkesztes_fokusz;
    // With neither a focus field nor a code field described, no control is found and the focus is
    // not moved.
    if (QWidget* w = vezerlo(first.empty() ? model_.leiras().kod : first)) w->setFocus();
}

void torzskez::ujraolvasva() {
    sorok_->ujra();
    frissit();
}

// Reached by the ">" button and by F2. The test for an enabled field is needed for the key, which
// can arrive where the button would be closed.
void torzskez::mezo_gomb(const std::string& mezo) {
    const TorzsMezo* m = model_.mezo(mezo);
    QWidget* w = vezerlo(mezo);
    if (!m || !m->gomb || !model_.engedelyezett(mezo)) return;
    // The typed value first, so that the action reads it.
    if (auto* entry = dynamic_cast<Committable*>(w); entry && !entry->commit()) return;
    m->gomb(model_);
    // The action may have changed what the lists offer (a row added to a code table).
    for (const TorzsMezo& f : model_.leiras().mezok) {
        auto* box = f.vezerlo == Vezerlo::Lista && f.elemforras ? dynamic_cast<sajcombobox*>(vezerlo(f.mezo)) : nullptr;
        if (!box) continue;
        // Lists read from a source are filled again, whichever field's action ran, as the code
        // table behind them may have grown. The redraw that follows sets the boxes to their
        // fields' values.
        box->clearEntries();
        for (auto& [text, value] : f.elemforras(model_)) box->addEntry(text, value);
    }
    frissit();
    // The action may send the focus elsewhere (a date it needs first, on another tab).
    if (auto hol = model_.fokusz_keres()) return fokusz(*hol);
    if (w) w->setFocus(Qt::OtherFocusReason);
}

void torzskez::modosit() {
    // The model has already told the user why, for example who is editing the record; the window
    // stays in browse state.
    if (!model_.modositas()) return;
    frissit();
    if (const std::string& first = model_.leiras().szerkesztes_fokusz; !first.empty()) {
        if (const TorzsMezo* m = model_.mezo(first); m && lapok_) lapok_->setCurrentIndex(m->lap);
        if (QWidget* w = vezerlo(first)) w->setFocus();
        return;
    }
    // The first field the edit enables after the code.
    for (const TorzsMezo& m : model_.leiras().mezok)
        if (m.mezo != model_.leiras().kod && model_.engedelyezett(m.mezo) && model_.lathato(m.mezo))
            if (QWidget* w = vezerlo(m.mezo)) {
                // The page is brought forward before the focus is set, because a control on a
                // hidden page cannot show it. Headings have no control and are passed over.
                if (lapok_) lapok_->setCurrentIndex(m.lap);
                w->setFocus();
                return;
            }
}

void torzskez::torol() {
    (void)model_.torles();
    // Done whether or not a record was deleted: a refused or abandoned deletion ends with the same
    // redraw and the same focus.
    sorok_->ujra();
    frissit();
    utana(model_.leiras().torles_utan);
}

void torzskez::ment() {
    // An access key presses the button without moving the focus, so the text in the current box
    // may not be in the field yet. If the box refuses its text, the save does not start.
    if (!commit_focused(this)) return;
    // Saved by the access key the focus is still in its field: that field's leaving rule runs
    // first, as it does when the field is left, and a refusal keeps the focus there unsaved.
    if (auto it = nevek_.find(focusWidget());
        it != nevek_.end() && model_.szerkeszt() && model_.leiras().hookok.elhagyva) {
        QWidget* w = focusWidget();
        const bool go = model_.leiras().hookok.elhagyva(model_, it->second);
        model_.frissit();
        if (!go) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    auto m = model_.mentes();
    sorok_->ujra();
    frissit();
    // A stopped or failed save goes to the place the model names and skips `utana`. A write that
    // was reverted because of another user's change ends like a save, but the search box does not
    // get the record's key.
    switch (m.kimenet) {
        case Torzs::Kimenet::Megallt:
        case Torzs::Kimenet::Hiba: fokusz(m.hol); return;
        case Torzs::Kimenet::Visszavonva: utana(model_.leiras().mentes_utan); return;
        case Torzs::Kimenet::Elvetve: utana(model_.leiras().megsem_utan); return;
        case Torzs::Kimenet::Mentve: break;
    }
    utana(model_.leiras().mentes_utan);
    if (model_.leiras().mentes_kereso_szoveg && kereso_) {
        // Has to follow `utana`, which may empty the box. The cursor is put at the end, so typing
        // goes on after the key.
        kereso_->csendben(qs(model_.kereso_kulcs()));
        kereso_->setCursorPosition(int(kereso_->text().size()));
    }
}

// Drops the edit without a question. The "Mégsem" button comes here directly, while Escape and the
// close box ask through `elvetheto` first.
void torzskez::megsem() {
    model_.megsem();
    sorok_->ujra();
    frissit();
    utana(model_.leiras().megsem_utan);
}

void torzskez::kilep() {
    // An edit has to end by a save or a cancel before the form can be left this way.
    if (model_.szerkeszt()) return;
    model_.kilepes();
    accept();
}

void torzskez::nyomtat() {
    // An empty predicate prints every record; the hook may narrow it, or cancel the printing by
    // answering nothing.
    table::Predicate melyek;
    if (model_.leiras().hookok.nyomtatas_kor) {
        auto choice = model_.leiras().hookok.nyomtatas_kor(model_);
        if (!choice) return;
        melyek = *choice;
    }
    // 0 stands for no current record. Printing may move the cursor, so the record is looked up
    // again afterwards, also when printing failed.
    uint32_t here = model_.cursor().eof() ? 0 : model_.cursor().recno();
    auto st = model_.nyomtat(melyek, this);
    // A cancelled print is the user's own choice and needs no error message.
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled)
        model_.prompter().message(Ikon::Hiba, "HIBA!", st.error().message);
    if (here) (void)model_.ugrik(here);
    lista_->setFocus();
}

void torzskez::exportal() {
    // The print button can be enabled during an edit (`nyomtatas_szerkesztve`), and the right
    // click on it is stopped here.
    if (model_.szerkeszt()) return;
    (void)model_.exportal();
    lista_->setFocus();
}

void torzskez::kert_fokusz() {
    // Called from the click itself. The move waits until the click has been handled, and the
    // target is copied because the request is gone by then.
    if (auto hol = model_.fokusz_keres()) QTimer::singleShot(0, this, [this, h = *hol] { fokusz(h); });
}

// A `Megallas` left at its defaults (page -1, no field) moves nothing, so it can be passed on
// without a test.
void torzskez::fokusz(const Megallas& hol) {
    if (hol.lap >= 0 && lapok_) lapok_->setCurrentIndex(hol.lap);
    if (QWidget* w = vezerlo(hol.mezo)) {
        w->setFocus(Qt::OtherFocusReason);
        // The content is selected so that typing replaces the value that was refused.
        if (auto* box = qobject_cast<QLineEdit*>(w)) box->selectAll();
    }
}

// True means the edit may be dropped. Both callers keep the edit open on false; in browse state
// nothing can be lost and no question is asked.
bool torzskez::elvetheto() {
    if (!model_.szerkeszt()) return true;
    return dropping_allowed(this, model_.prompter(), [this] { return model_.modositva(); });
}

void torzskez::keyPressEvent(QKeyEvent* e) {
    // Handled here because a dialog closes on Escape by itself, which would pass by `kilep` and
    // the question about the typed data.
    if (e->key() == Qt::Key_Escape) {
        // What the user typed is dropped only when the user says so.
        if (!model_.szerkeszt()) kilep();
        else if (elvetheto()) megsem();
        return;
    }
    if (enter_key(e)) {
        // Saving is "Mentés" (and its key): Enter while editing presses the button it stands on,
        // or moves on to the next field.
        if (model_.szerkeszt()) {
            // Check boxes and option buttons are buttons in Qt too, so Enter presses them as well.
            // In other controls the focus moves on, and with it the leaving rule of the field
            // runs.
            if (auto* b = qobject_cast<QAbstractButton*>(focusWidget()); b && b->isEnabled()) b->click();
            else focusNextChild();
        } else if (alapgomb_) {
            // While the form's own button is disabled Enter does nothing; it does not fall back to
            // "Módosítás".
            if (alapgomb_->isEnabled()) alapgomb_->click();
        } else if (modositas_->isEnabled()) modosit();
        return;
    }
    QDialog::keyPressEvent(e);
}

void torzskez::closeEvent(QCloseEvent* e) {
    // Nothing is left waiting in the buffer: an edit closed by the close box is dropped, after
    // the user agreed to lose what was typed.
    if (model_.szerkeszt()) {
        if (!elvetheto()) {
            e->ignore();
            return;
        }
        if (model_.leiras().bezaras_megsem) {
            // The window stays open, so the full cancel with its redraw and focus is needed. In
            // the other case the model's own cancel is enough, as the window is closing.
            megsem();
            e->ignore();
            return;
        }
        model_.megsem();
    }
    QDialog::closeEvent(e);
}

}  // namespace vexo::shell
