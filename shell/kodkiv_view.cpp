/*
 * Shows the code pickers as modal windows and attaches them to code fields. A field's F2 key or
 * button goes through kodkiv_mezobe, which opens the picker by name and writes a chosen code back.
 * Each `run` sets the result text to four blanks, lets the dialog write into it by reference while
 * `exec` waits, and returns a copy; the dialog's accept/reject code is not used. Highlight and
 * table move together: show_row changes the grid's current row, and the currentRowChanged handler
 * takes the cursor to that record. Row numbers hold for one order only, so the rows are read again
 * after a reorder before any row is highlighted.
 */
#include "shell/kodkiv_view.h"

#include <QAbstractButton>
#include <QColor>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyle>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>
#include <filesystem>
#include <functional>

#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/picture.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"

namespace vexo::shell {

namespace {

// CustomizeWindowHint switches off the default title bar hints, so the window has just the title
// and close box named here, and the constructor can take the close box away by itself.
constexpr Qt::WindowFlags kAblak =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

QString cell(const Value& v) { return v.is_text() ? kodlista_cella(v) : QString(); }

// Never refuses a text: it rewrites the input in place and accepts it. The line edit takes the
// rewritten text before it emits textChanged, so the search sees "AB1" when "ab1" was typed.
class Nagybetu : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};


// Besides the highlight this moves the table: a changed current row emits currentRowChanged, which
// both dialogs connect to their cursor. `sor` must be a valid row; callers test for -1 first.
void show_row(QTableView* view, int sor) {
    QModelIndex i = view->model()->index(sor, 0);
    view->setCurrentIndex(i);
    view->scrollTo(i);
}

// As the default button it is pressed by Enter in the search box. The tooltip set here stays in
// `feorkiv08`; a list picker replaces it with its description's text.
QPushButton* kivalaszt_gomb(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("&Kiválaszt"), parent);
    b->setDefault(true);
    b->setToolTip(QStringLiteral("Visszatérés az aktuális munkaszámmal"));
    return b;
}

void hiba(const Error& e) { control_prompter().message(Ikon::Hiba, kCimHiba, e.message); }

}  // namespace

// ---- a code field's picker ----

namespace {

// Being a child of the field, the filter lives exactly as long as the field its callback uses.
// Returning true on F2 keeps the key from the field; other events pass on untouched.
class PickerKey : public QObject {
public:
    PickerKey(sajtextbox* field, std::function<void()> pick) : QObject(field), pick_(std::move(pick)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F2) return false;
        pick_();
        return true;
    }

private:
    std::function<void()> pick_;
};

}  // namespace

// The filter and the button each hold their own copy of `pick`, with a plain pointer to the field.
// The connection names the field as its context object, so it ends with the field even if the
// button lives longer.
void kodkiv_kapcsol(sajtextbox* field, std::string nev, QAbstractButton* button, std::vector<Value> args) {
    auto pick = [field, nev = std::move(nev), args = std::move(args)] {
        // Writing through setValue lets the field check the code and refuse it. Only such an
        // error, or one from the picker, brings up the message; a cancel is a successful `false`
        // and passes silently.
        VariableSource source([field] { return field->value(); }, [field](const Value& v) { return field->setValue(v); });
        if (auto r = kodkiv_mezobe(nev, source, forms(), args); !r)
            control_prompter().message(Ikon::Figyelmeztetes, kCimFigyelem, r.error().message);
    };
    field->installEventFilter(new PickerKey(field, pick));
    if (button) QObject::connect(button, &QAbstractButton::clicked, field, pick);
}

// ---- the search box ----

KodkivKereso::KodkivKereso(Kereso keres, std::function<void(int)> talalt, QWidget* parent)
    : QLineEdit(parent), keres_(std::move(keres)), talalt_(std::move(talalt)) {
    kereso_doboz(this);  // Enter in it chooses (the dialog's default button)
    // textChanged, unlike textEdited, also fires for setText, and the list picker's constructor
    // relies on that to search for its start value. Code that must not search has to block the
    // signal, as csendben does.
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { kereses(t); });
}

void KodkivKereso::set_kodmezo(int hossz) {
    setValidator(new Nagybetu(this));
    // With 0 the line edit's own default limit stays.
    if (hossz > 0) setMaxLength(hossz);
    kijelol_ = true;
}

void KodkivKereso::csendben(const QString& text) {
    QSignalBlocker quiet(this);
    setText(text);
}

void KodkivKereso::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    // A mouse press gives focus first and then places the cursor, which would drop a selection
    // made here. The zero timer selects once that event has been handled.
    if (kijelol_) QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

// backspace() emits textChanged and so calls this again, one character shorter, until something is
// found or the box is empty. If "12x" finds nothing, the box falls back to "12" and its row is
// highlighted. A failed search leaves both text and highlight alone.
void KodkivKereso::kereses(const QString& t) {
    auto r = keres_(t);
    if (!r) return;
    if (*r) talalt_(**r);
    else if (!t.isEmpty()) backspace();  // searches again on the shorter text
}

// ---- kodkiv ----

kodkiv::kodkiv(Kodkiv& model, std::string& eredmeny, QWidget* parent, std::string_view start)
    : QDialog(parent, kAblak), model_(model), eredmeny_(eredmeny) {
    const KodkivLeiras& l = model.leiras();
    if (!l.bezaro_gomb) setWindowFlag(Qt::WindowCloseButtonHint, false);
    if (l.cim) setWindowTitle(qs(l.felirat));
    setModal(true);

    rows_ = new KodlistaModel(model.lista(), {{qs(l.kod_fejlec), l.kod}, {qs(l.megnev_fejlec), l.megnev}}, this);
    view_ = kodlista_nezet(this, rows_);
    view_->setColumnWidth(0, 70);
    if (l.kereso) {
        kereso_ = new KodkivKereso([this](const QString& t) { return model_.lista().keres(ss(t)); },
                                   [this](int sor) { show_row(view_, sor); }, this);
        if (l.nagybetus_doboz) kereso_->set_kodmezo(l.max_hossz);
    }

    kivalaszt_ = kivalaszt_gomb(this);
    kivalaszt_->setToolTip(qs(l.kivalaszt_tipp));
    auto* buttons = new QHBoxLayout;
    for (const KodkivGomb& g : l.gombok) {
        auto* b = new QPushButton(qs(g.felirat), this);
        // Push buttons in a dialog are auto-default, and one with the focus would take Enter from
        // "Kiválaszt".
        b->setAutoDefault(false);
        b->setToolTip(qs(g.tipp));
        buttons->addWidget(b);
        gombok_.push_back(b);
        // `g` is captured by reference into the description's `gombok`, so the description must
        // outlive the dialog.
        connect(b, &QPushButton::clicked, this, [this, &g] { nyit(g); });
    }
    buttons->addStretch();
    if (!l.masik_sorrend.empty()) {
        sorrend_ = new QPushButton(QStringLiteral("&Sorrend"), this);
        sorrend_->setAutoDefault(false);
        sorrend_->setToolTip(qs(l.sorrend_tipp));
        buttons->addWidget(sorrend_);
        connect(sorrend_, &QPushButton::clicked, this, [this] { sorrend_valtas(); });
    }
    buttons->addWidget(kivalaszt_);
    if (l.megsem_gomb) {
        megsem_ = new QPushButton(this);
        megsem_->setIcon(style()->standardIcon(QStyle::SP_DialogDiscardButton));
        megsem_->setToolTip(QStringLiteral("Mégsem"));
        megsem_->setAutoDefault(false);
        buttons->addWidget(megsem_);
        connect(megsem_, &QPushButton::clicked, this, [this] { elvet(); });
    }

    auto* all = new QVBoxLayout(this);
    if (!l.fejlec.empty()) {
        auto* heading = new QLabel(qs(l.fejlec), this);
        QFont f = heading->font();
        f.setBold(true);
        heading->setFont(f);
        heading->setAlignment(Qt::AlignCenter);
        all->addWidget(heading);
    }
    if (kereso_ && !l.kereso_alul) all->addWidget(kereso_);
    all->addWidget(view_, 1);
    if (kereso_ && l.kereso_alul) all->addWidget(kereso_);
    all->addLayout(buttons);
    resize(520, 420);

    connect(kivalaszt_, &QPushButton::clicked, this, [this] { valaszt(); });
    connect(view_, &QTableView::doubleClicked, this, [this] { valaszt(); });
    // Moving the highlight moves the table's current record (a caller's table shows it).
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // An invalid index means no current row; the table then keeps its record.
        if (i.isValid()) (void)model_.cursor().go_to(model_.lista().recno(i.row()));
    });

    // The row it opens on: the start value's, else the table's current record, else the first.
    std::string kezdo = ss(qs(start).trimmed());
    // Without a start value the current record decides, and -1 becomes row 0 if the list has rows.
    // With one, the current record no longer counts: "12" found at row 7 opens on row 7, and a
    // value not found, or a failed search, opens on row 0. An empty list stays at -1 and
    // highlights nothing.
    int sor = model.aktualis();
    std::optional<int> found;
    if (!kezdo.empty()) {
        auto f = model.kezdoertek(kezdo);
        if (f) found = *f;
        sor = found ? *found : (rows_->rowCount() > 0 ? 0 : -1);
    }
    if (sor < 0 && rows_->rowCount() > 0) sor = 0;
    if (sor >= 0) show_row(view_, sor);
    // A start value found among the names stays out of the box: no code begins with it, so a
    // search by code would strip it character by character and move the highlight.
    if (found && kereso_ && !model.kezdo_nevbol()) {
        kereso_->setText(qs(kezdo));  // runs the search, which highlights the same record
        // The cursor goes to the end with nothing selected, so typing extends the start value,
        // except in a box set up by set_kodmezo, which selects its content on focus.
        kereso_->setCursorPosition(int(kereso_->text().size()));
        kereso_->deselect();
    }
    if (kereso_) kereso_->setFocus();
    else view_->setFocus();
}

Value kodkiv::run(const KodkivLeiras& leiras, QWidget* parent, std::string_view start) {
    Globals& g = globals();
    // Set before the table is opened, so that an open error also returns four blanks, which
    // callers take as nothing chosen.
    g.n1 = kNincsKod;
    auto model = Kodkiv::open(leiras, std::filesystem::current_path(), g.ev);
    if (!model) {
        hiba(model.error());
        return Value(g.n1);
    }
    kodkiv dialog(*model, g.n1, parent, start);
    dialog.exec();
    return Value(g.n1);
}

Value kodkiv::run(const KodkivLeiras& leiras, table::Cursor& cursor, std::string_view start, QWidget* parent) {
    Globals& g = globals();
    std::string local;
    // A Rekord picker leaves `n1` untouched and collects its result in `local`, which is declared
    // before the dialog because the dialog writes into it by reference.
    std::string& result = leiras.visszateres == Visszateres::N1 ? g.n1 : local;
    result = kNincsKod;
    auto model = Kodkiv::on(leiras, cursor);
    if (!model) {
        hiba(model.error());
        return Value(result);
    }
    kodkiv dialog(*model, result, parent, start);
    dialog.exec();
    return Value(result);
}

QLineEdit* kodkiv::kereso() const { return kereso_; }

int kodkiv::aktualis() const { return view_->currentIndex().isValid() ? view_->currentIndex().row() : -1; }

// `kesz_` has to be set before accept(), which runs done(); otherwise done() would treat this as
// the close box and might replace the result.
void kodkiv::valaszt() {
    eredmeny_ = model_.valaszt(aktualis());
    kesz_ = true;
    accept();
}

void kodkiv::elvet() {
    eredmeny_ = model_.megsem();
    kesz_ = true;
    reject();
}

// With a cancel button Esc must mean cancel even where `bezaras_valaszt` makes the close box
// choose. QDialog's own Esc would reach done() with `kesz_` unset and return the highlighted code.
void kodkiv::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && megsem_) {
        elvet();
        return;
    }
    QDialog::keyPressEvent(e);
}

// accept(), reject() and the close box all end here, so this is the one place that catches a
// closing that neither valaszt() nor elvet() has settled.
void kodkiv::done(int r) {
    // The close box (and Esc without a cancel button): the highlighted code where the picker
    // says so, else nothing chosen.
    if (!kesz_) {
        // An N1 picker without `bezaras_valaszt` matches neither branch and keeps the four blanks
        // that `run` put into the result.
        if (model_.leiras().bezaras_valaszt) eredmeny_ = model_.valaszt(aktualis());
        else if (model_.leiras().visszateres == Visszateres::Rekord) eredmeny_ = model_.megsem();
        kesz_ = true;
    }
    QDialog::done(r);
}

// The model changes order first, then the grid reads its rows again, and only then is row 0
// highlighted. The typed text belonged to the other order, so it is cleared with signals blocked
// to avoid a search. After an error the refresh still runs.
void kodkiv::sorrend_valtas() {
    if (auto st = model_.sorrend_valtas(); !st.ok()) hiba(st.error());
    rows_->ujra();
    if (kereso_) {
        QSignalBlocker quiet(kereso_);
        kereso_->clear();
    }
    if (rows_->rowCount() > 0) show_row(view_, 0);
    if (kereso_) kereso_->setFocus();
    else view_->setFocus();
}

void kodkiv::nyit(const KodkivGomb& gomb) {
    Globals& g = globals();
    // Emptied first, so that a code left by an earlier register is not taken for this one's.
    if (gomb.ujtetatad) g.ujtetatad.clear();
    (void)forms().open(gomb.urlap, gomb.uj_tetel ? std::vector<Value>{Value(std::string(kUjTetel))} : std::vector<Value>{});
    // The form's result is not examined: the list is read again in either case. The model goes
    // before the grid, since the row number it returns refers to the new rows. When the code is
    // not listed or the reading fails, the table's current record is used, then the first row.
    auto found = model_.ujra(gomb.ujtetatad ? std::string_view(g.ujtetatad) : std::string_view());
    rows_->ujra();
    int sor = found && *found ? **found : model_.aktualis();
    if (sor < 0 && rows_->rowCount() > 0) sor = 0;
    if (sor >= 0) show_row(view_, sor);
    if (gomb.ujtetatad && kereso_) {
        // Clearing the box must not start a search, which could move the highlight off the row
        // just shown.
        QSignalBlocker quiet(kereso_);
        kereso_->clear();
        kereso_->setFocus();
    } else {
        view_->setFocus();
    }
}

// ---- feorkiv08 ----

namespace {

// Rows with a FEOR-08 code, of those the caller's filter passes.
table::Predicate feor08_sorok(table::Predicate kulso) {
    // The returned predicate owns its copy of the caller's filter, so it does not depend on the
    // dialog's member. A record whose `feor08` can't be read, isn't text or holds only blanks is
    // left out.
    return [kulso = std::move(kulso)](const table::Record& r) {
        if (kulso && !kulso(r)) return false;
        auto v = r.get("feor08");
        return v && v->is_text() && !text::trim(v->text()).empty();
    };
}

// Returns the same cursor so that the filter can be set inside the constructor's initializer list,
// before `lista_` is built on it.
table::Cursor& szurve(table::Cursor& feor, const table::Predicate& kulso) {
    feor.set_filter(feor08_sorok(kulso));
    return feor;
}

}  // namespace

// The initializers run in the order the members are declared: `kulso_` must save the caller's
// filter before szurve() replaces it for `lista_`. Reordering those fields in the class would make
// the destructor restore the wrong filter.
feorkiv08::feorkiv08(table::Cursor& feor, std::string& n1, QWidget* parent)
    : QDialog(parent, kAblak), feor_(feor), kulso_(feor.filter()), lista_(szurve(feor, kulso_), "feor08", Kereses::Index, false),
      n1_(n1) {
    setWindowTitle(QStringLiteral("FEOR-08 kiválasztása"));
    setModal(true);

    std::vector<KodlistaModel::Oszlop> oszlopok;
    // The grid's columns follow this array one to one, and rendez() uses a clicked header's number
    // as an index into it.
    for (auto& o : kFeor08Oszlopok) oszlopok.push_back({QString::fromUtf8(o.fejlec), o.mezo});
    rows_ = new KodlistaModel(lista_, std::move(oszlopok), this);
    view_ = kodlista_nezet(this, rows_);
    view_->horizontalHeader()->setSectionsClickable(true);
    view_->setColumnWidth(0, 70);
    view_->setColumnWidth(1, 70);
    kereso_ = new KodkivKereso([this](const QString& t) { return lista_.keres(ss(t)); },
                               [this](int sor) { show_row(view_, sor); }, this);

    auto line = [this] {
        auto* e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };
    sor93_ = line();
    sor08_ = line();
    auto* sorok = new QGridLayout;
    sorok->addWidget(new QLabel(QStringLiteral("FEOR-93:"), this), 0, 0);
    sorok->addWidget(sor93_, 0, 1);
    sorok->addWidget(new QLabel(QStringLiteral("FEOR-08:"), this), 1, 0);
    sorok->addWidget(sor08_, 1, 1);

    kivalaszt_ = kivalaszt_gomb(this);
    megsem_ = new QPushButton(QStringLiteral("&Mégsem"), this);
    megsem_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(kivalaszt_);
    buttons->addWidget(megsem_);

    auto* all = new QVBoxLayout(this);
    all->addWidget(kereso_);
    all->addWidget(view_, 1);
    all->addLayout(sorok);
    all->addLayout(buttons);
    resize(620, 460);

    // An invalid index has row -1, which mozdul() takes as no row and empties the two lines.
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { mozdul(i.row()); });
    connect(view_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { rendez(c); });
    connect(kivalaszt_, &QPushButton::clicked, this, [this] { valaszt(); });
    connect(view_, &QTableView::doubleClicked, this, [this] { valaszt(); });
    // Empties the result, whereas the close box leaves the four blanks, so the caller can tell the
    // two apart.
    connect(megsem_, &QPushButton::clicked, this, [this] {
        n1_.clear();
        reject();
    });

    // Comes last because it uses the grid, the search box and both lines below it; it sets the
    // opening order, FEOR-08, and the first highlight.
    rendez(0);
}

// Puts back the filter only; the order chosen in the grid is not reset.
feorkiv08::~feorkiv08() { feor_.set_filter(kulso_); }

Value feorkiv08::run(table::Cursor& feor, QWidget* parent) {
    Globals& g = globals();
    g.n1 = kNincsKod;
    feorkiv08 dialog(feor, g.n1, parent);
    dialog.exec();
    return Value(g.n1);
}

QLineEdit* feorkiv08::kereso() const { return kereso_; }

// `oszlop` must be an index of kFeor08Oszlopok, 0 to 2.
void feorkiv08::rendez(int oszlop) {
    if (auto st = lista_.sorrend(kFeor08Oszlopok[oszlop].tag); !st.ok()) hiba(st.error());
    rows_->ujra();
    rows_->set_kiemelt(oszlop);
    QSignalBlocker quiet(kereso_);
    kereso_->clear();
    // Keeps the same record highlighted across the reorder: one at row 3 by code may be at row 12
    // by name, so its row is looked up again by record number. At the end of the table, or if the
    // record is not listed, the first row is taken.
    int sor = lista_.cursor().eof() ? -1 : lista_.sor_of(lista_.cursor().recno());
    if (sor < 0 && lista_.sorok() > 0) sor = 0;
    if (sor >= 0) show_row(view_, sor);
    // Called directly as well, because currentRowChanged stays silent when the row number has not
    // changed, although another record may now stand there, and when the list is empty.
    mozdul(sor);
    kereso_->setFocus();
}

void feorkiv08::mozdul(int sor) {
    auto both = [this, sor](const char* kod, const char* nev) {
        return sor < 0 ? QString() : cell(lista_.mezo(sor, kod)) + "  " + cell(lista_.mezo(sor, nev));
    };
    // Moves the cursor only if it stands elsewhere, so the second call from rendez() does not go
    // to the same record again.
    if (sor >= 0 && lista_.cursor().recno() != lista_.recno(sor)) (void)lista_.cursor().go_to(lista_.recno(sor));
    sor93_->setText(both("feor", "munkakor"));
    sor08_->setText(both("feor08", "munkakor08"));
}

void feorkiv08::valaszt() {
    int sor = view_->currentIndex().isValid() ? view_->currentIndex().row() : -1;
    // With no row highlighted `n1_` keeps its four blanks, so accepting then still counts as
    // nothing chosen.
    if (sor >= 0) n1_ = ss(cell(lista_.mezo(sor, "feor08")));
    accept();
}

// Esc goes through the button to give the same empty text; QDialog's own handling would only
// reject and leave four blanks.
void feorkiv08::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        megsem_->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vexo::shell
