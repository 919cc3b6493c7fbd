/*
 * Shows the list in a grid with panels for filtering, searching and totals, and sends the current
 * view to print or export; a small separate dialog sets the list's global options. `run` builds
 * the model and lends it to the window, so the model must outlive the window. Every filter change
 * goes through `szukit`, which collects the controls into a filter, has the model rebuild its view
 * and then calls `frissit`; a click on a heading takes the shorter way through `rendez` to the
 * same refresh. The grid reads its cells from the model on demand, so each change in the model
 * needs that refresh. The model numbers columns from 1 and the grid from 0.
 */
#include "vat/afalista_view.h"

#include "platform/expr/picture.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

#include "cashbook/nyomtato.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/idoszak.h"
#include "shell/listak.h"
#include "shell/picture.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::vat {

using shell::qs;
using shell::ss;

// The position in this array is the format number that the print dialog passes to `nyomtat`, which
// tests for 1 and 3 by number, so reordering the entries changes behaviour. One layout can serve
// two entries that differ only in the two flags, as "afalista" does.
const std::array<AlistaNyomtatvany, 8> kAlistaNyomtatvanyok = {{
    {"ÁFA-lista (álló)", "afalist1", true, false},
    {"ÁFA-lista bevallási soronként (álló)", "afalist2", false, true},
    {"ÁFA-lista (fekvő)", "afalist1f", true, false},
    {"ÁFA-lista bevallási soronként (fekvő)", "afalist2f", false, true},
    {"ÁFA-lista táblázatban, könyv.dátummal (régi formátum)", "afalista", true, false},
    {"ÁFA-lista táblázatban, ÁFA-esedékességgel (régi formátum)", "afalista", false, true},
    {"ÁFA-lista partnerrel táblázatban, könyv.dátummal (régi formátum)", "afalistp", true, false},
    {"ÁFA-lista partnerrel táblázatban, ÁFA-esedékességgel (régi formátum)", "afalistp", false, true},
}};

namespace {

// Grid amounts and totals share this picture, so both are grouped in threes alike.
constexpr const char* kMaszk = "999 999 999 999";

// Success and a cancelled operation stay silent; any other failure is shown to the user.
void hiba(const Status& st, QWidget* w) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) shell::QtPrompter(w).message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
}

// The order has to follow the cases of `cella` and, shifted by one, the model's columns 1 to 15,
// since a click on a heading sorts by position.
std::vector<shell::GridColumn> oszlopok() {
    return {{"Sorszám", "999999"}, {"Könyv. dat."},   {"ÁFA esed."},  {"Bizonylatszám"}, {"Part. kód", "999999"},
            {"Partner neve"},      {"Megjegyzés"},    {"Pénzf."},     {"Gyűjtő"},        {"Rovatsz."},
            {"ÁFA%"},              {"Nettó", kMaszk}, {"ÁFA", kMaszk}, {"Bruttó", kMaszk}, {"Bev.sor"}};
}

// Columns count from 0 here, so case 11 is the model's column 12. Amounts come through the model's
// accessors to get the sign in force, and a row without a rate name shows a blank. `sor` must be
// below `darab()`, as the model does not check it.
Value cella(const Afalista& m, int sor, int oszlop) {
    const AlistaSor& s = m.sor(sor);
    switch (oszlop) {
    case 0: return Value(Decimal(static_cast<long long>(s.sorszam)));
    case 1: return Value(s.datum);
    case 2: return Value(s.afaesed);
    case 3: return Value(s.bizszam);
    case 4: return Value(Decimal(static_cast<long long>(s.cegkod)));
    case 5: return Value(s.cegnev);
    case 6: return Value(s.szoveg);
    case 7: return Value(s.penzkod);
    case 8: return Value(s.gyujto);
    case 9: return Value(s.rovat);
    case 10: return Value(s.afanev.value_or(""));
    case 11: return Value(m.netto(s));
    case 12: return Value(m.afa(s));
    case 13: return Value(m.brutto(s));
    default: return Value(s.split);
    }
}

QComboBox* mod_lista(QWidget* p, Egyezes kezdo) {
    auto* c = new QComboBox(p);
    for (const char* e : kEgyezesek) c->addItem(QString::fromUtf8(e));
    // Items are added in the order of the enumerators, so the index and the enum value are the
    // same number; `szuro_olvas` relies on this when it casts back.
    c->setCurrentIndex(int(kezdo));
    return c;
}

}  // namespace

afalista::afalista(Afalista& model, QWidget* parent) : shell::Listakeret(parent), m_(model) {
    setObjectName("afalista");
    setWindowTitle(QStringLiteral("ÁFA lista"));
    resize(1100, 600);
    shell::Globals& g = shell::globals();

    // The callbacks ask the model each time, so no row data is copied into the grid model here.
    grid_ = new shell::GridModel(
        oszlopok(), [this] { return m_.darab(); }, [this](int r, int c) { return cella(m_, r, c); }, {}, this);
    grid_->set_read_only(true);
    grid_->set_style([this](int row, int, int role) -> QVariant {
        // `sor` indexes without a check, so a row past the current view has to be turned away
        // first.
        if (row >= m_.darab()) return {};
        const AlistaSor& s = m_.sor(row);
        // Unpaid invoices, marked by number 0, get a pale yellow background; the text colour on
        // the next line tells income from expense.
        if (role == Qt::BackgroundRole) return s.sorszam == 0 ? QColor(255, 255, 210) : QColor(Qt::white);
        if (role == Qt::ForegroundRole) return s.bevet ? QColor(128, 0, 64) : QColor(0, 0, 128);
        return {};
    });
    racs_ = new QTableView(this);
    racs_->setObjectName("grid1");
    racs_->setModel(grid_);
    racs_->setSelectionBehavior(QAbstractItemView::SelectRows);
    racs_->setSelectionMode(QAbstractItemView::SingleSelection);
    racs_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    racs_->verticalHeader()->setDefaultSectionSize(20);
    racs_->verticalHeader()->hide();
    racs_->horizontalHeader()->setSectionsClickable(true);
    connect(racs_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { oszlop_kattint(c + 1); });
    torzs()->insertWidget(0, racs_, 1);
    kianeg_ = new QCheckBox(QStringLiteral("A kiadások negatív előjellel jelenjenek meg"), this);
    kianeg_->setObjectName("c_kianeg");
    // Matches the model's initial `negativ_`. The handler is connected only near the end of the
    // constructor, so this call does not start a filter run before the other controls exist.
    kianeg_->setChecked(true);
    gombsor()->addWidget(kianeg_);
    gombsor()->addStretch();
    auto* kilep = new QPushButton(QStringLiteral("&Kilépés"), this);
    // In a dialog Enter can press an auto-default button; this keeps it from closing the window.
    kilep->setAutoDefault(false);
    gombsor()->addWidget(kilep);
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);

    // ---- the filter panel ----
    szp_ = new shell::ListaPanel(QStringLiteral("Szűkítés"), this);
    szp_->setObjectName("szukito");
    auto* fr = new QGridLayout;
    szp_->tartalom()->addLayout(fr);
    auto kapcs = [this](const char* t, bool be) {
        auto* c = new QCheckBox(QString::fromUtf8(t), szp_);
        c->setChecked(be);
        return c;
    };
    // These states repeat the defaults of `AlistaSzuro` and are the ones that count, since
    // `szuro_olvas` overwrites the filter's flags with the boxes.
    bevx_ = kapcs("Bevételek", true);
    kiax_ = kapcs("Kiadások", true);
    ktet_ = kapcs("Lekönyvelt tételek", true);
    sztet_ = kapcs("Kiegyenlítetlen sz.", true);
    evas_ = kapcs("Csak az EVA-s partnerek tételei", false);
    akk_ = kapcs("ÁFA-körön kívüli tételek megjelenítése", false);
    fr->addWidget(bevx_, 0, 0);
    fr->addWidget(kiax_, 0, 1);
    fr->addWidget(ktet_, 1, 0);
    fr->addWidget(sztet_, 1, 1);
    fr->addWidget(evas_, 2, 0, 1, 2);
    fr->addWidget(akk_, 3, 0, 1, 2);
    // Neither pair is ever empty.
    auto par = [this](QCheckBox* a, QCheckBox* b) {
        // Unticking one box ticks its partner. It cannot loop, because the handlers do nothing
        // when a box is being ticked.
        connect(a, &QCheckBox::toggled, this, [b](bool on) {
            if (!on) b->setChecked(true);
        });
        connect(b, &QCheckBox::toggled, this, [a](bool on) {
            if (!on) a->setChecked(true);
        });
    };
    par(bevx_, kiax_);
    par(ktet_, sztet_);
    auto* kulcsok = new QGridLayout;
    for (size_t i = 0; i < 12; ++i) {
        // The text is only a label: the filter compares the names in `afanevtomb`, matched to the
        // boxes by index.
        afa_[i] = kapcs(expr::percent_set_off(g.afanevtomb[i]).c_str(), true);
        afa_[i]->setObjectName(QStringLiteral("afa%1").arg(int(i + 1), 2, 10, QChar('0')));
        // A box without a name is hidden but still created and ticked, so that `afa_[i]` keeps
        // belonging to name i.
        afa_[i]->setVisible(!shell::text::trim(g.afanevtomb[i]).empty());
        kulcsok->addWidget(afa_[i], int(i / 4), int(i % 4));
    }
    fr->addLayout(kulcsok, 4, 0, 1, 4);
    auto datum = [this](Date* hol) {
        auto* d = new shell::datumbev(szp_);
        // Ties the box to a member of the window; `szuro_olvas` reads that member, not the box.
        d->bind(shell::variable(*hol));
        return d;
    };
    ktb_ = datum(&kt_);
    kib_ = datum(&ki_);
    adtb_ = datum(&adt_);
    adib_ = datum(&adi_);
    auto idoszak_gomb = [this](shell::datumbev* tol, shell::datumbev* ig) {
        auto* b = new QPushButton(QStringLiteral("i"), szp_);
        b->setToolTip(QStringLiteral("Időszak kiválasztása"));
        b->setFixedWidth(22);
        connect(b, &QPushButton::clicked, this, [this, tol, ig] {
            Date visszatol, visszaig;
            // The two dates change only if the period dialog succeeds and gives a start date;
            // otherwise the old range stays.
            if (shell::idoszak::run(visszatol, visszaig, this) && !visszatol.is_empty()) {
                (void)tol->setValue(visszatol);
                (void)ig->setValue(visszaig);
            }
            // Focus returns to the first date box whether or not a period was chosen.
            tol->datum()->setFocus();
        });
        return b;
    };
    // Grid rows 0 to 3 hold the tick boxes and row 4 the VAT rates. From here `sor` is the next
    // free row, moved on by the helpers as they add lines.
    int sor = 5;
    auto datumsor = [&](const char* cim, shell::datumbev* a, shell::datumbev* b) {
        fr->addWidget(new QLabel(QString::fromUtf8(cim), szp_), sor, 0);
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("-"), szp_));
        h->addWidget(b);
        h->addWidget(idoszak_gomb(a, b));
        fr->addLayout(h, sor++, 1, 1, 3);
    };
    datumsor("ÁFA esedék.:", adtb_, adib_);
    datumsor("Kelt:", ktb_, kib_);
    auto szoveg = [&](const char* cim, QLineEdit*& mezo, QComboBox*& mod, Egyezes kezdo) {
        fr->addWidget(new QLabel(QString::fromUtf8(cim), szp_), sor, 0);
        mezo = new QLineEdit(szp_);
        fr->addWidget(mezo, sor, 1, 1, 2);
        // A pointer that is already set means the line gets no combo box of its own, and `sor` is
        // not advanced.
        if (mod) return;
        mod = mod_lista(szp_, kezdo);
        fr->addWidget(mod, sor++, 3);
    };
    // `szoveg` makes a combo box only for a null pointer, so all five are cleared before the first
    // call.
    mc_ = bc_ = fc_ = mszc_ = pc_ = nullptr;
    szoveg("Megjegyzés:", mjegy_, mc_, Egyezes::Eleje);
    szoveg("Bizonylatszám:", bsz_, bc_, Egyezes::Eleje);
    szoveg("Rovatszám:", rszam_, fc_, Egyezes::Teljes);
    // Up to eight digits; an empty box is accepted too and means no condition.
    rszam_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,8}"), rszam_));
    // The pickers: the ">" beside the box and F2 in it; the box takes what the picker returns.
    auto valaszto = [this, fr](QLineEdit* mezo, int r, const char* tipp, std::function<QString()> valaszt) {
        auto* b = new QPushButton(QStringLiteral(">"), szp_);
        b->setFixedWidth(22);
        // Clicking the button does not take the focus away from the box it serves.
        b->setFocusPolicy(Qt::NoFocus);
        if (tipp) b->setToolTip(QString::fromUtf8(tipp));
        fr->addWidget(b, r, 4);
        // Captures by value, since both connections outlive this helper call. The text is replaced
        // without looking at what the picker gave.
        auto fut = [mezo, valaszt] {
            mezo->setText(valaszt());
            mezo->setFocus();
        };
        connect(b, &QPushButton::clicked, this, fut);
        // The widget context limits F2 to the box that has the focus, so each of the three picker
        // boxes can have its own F2.
        auto* f2 = new QShortcut(QKeySequence(Qt::Key_F2), mezo, nullptr, nullptr, Qt::WidgetShortcut);
        connect(f2, &QShortcut::activated, this, fut);
    };
    // The picker form gets the trimmed text of the box as its starting value; a result that is not
    // text comes back as an empty string.
    auto kod = [](const char* urlap, QLineEdit* mezo) {
        auto r = shell::forms().open(urlap, {Value(shell::text::trim(ss(mezo->text())))});
        return r && r->is_text() ? qs(shell::text::trim(r->text())) : QString();
    };
    // `szoveg` has already moved `sor` on, so the button belongs one row up.
    valaszto(rszam_, sor - 1, "Főkönyvi szám kiválasztása listából", [this, kod] { return kod("rovatkiv", rszam_); });
    szoveg("Gyűjtő:", mszam_, mszc_, Egyezes::Teljes);
    valaszto(mszam_, sor - 1, nullptr, [this, kod] { return kod("gyujtoki", mszam_); });
    fr->addWidget(new QLabel(QStringLiteral("Partnerkód:"), szp_), sor, 0);
    partner_ = new QLineEdit(QStringLiteral("0"), szp_);
    partner_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,6}"), partner_));
    fr->addWidget(partner_, sor, 1);
    // This line was laid out by hand, so `sor` is advanced here.
    valaszto(partner_, sor++, nullptr, [] {
        auto r = shell::forms().open("partkiv");
        // Anything but a number becomes 0, which the filter takes as any partner.
        return QString::number(r && r->is_numeric() ? r->as_decimal().to_int64().value_or(0) : 0);
    });
    szoveg("Partnernév:", pnev_, pc_, Egyezes::Eleje);
    auto* szg = new QHBoxLayout;
    auto* szukit_gomb = new QPushButton(QStringLiteral("Szűk&ít"), szp_);
    auto* bezar = new QPushButton(QStringLiteral("&Bezár"), szp_);
    szukit_gomb->setDefault(true);
    szg->addStretch();
    szg->addWidget(szukit_gomb);
    szg->addWidget(bezar);
    szp_->tartalom()->addLayout(szg);
    szp_->set_bezaro(bezar);
    connect(szukit_gomb, &QPushButton::clicked, this, [this] { szukit(); });

    // ---- the search panel ----
    kp_ = new shell::ListaPanel(QStringLiteral("Keresés"), this);
    kp_->setObjectName("kereso");
    auto* kl = new QGridLayout;
    kp_->tartalom()->addLayout(kl);
    keresett_ = new QLineEdit(kp_);
    auto* kc = new QLabel(QStringLiteral("&Keresett érték:"), kp_);
    kc->setBuddy(keresett_);
    kl->addWidget(kc, 0, 0);
    kl->addWidget(keresett_, 0, 1);
    miben_ = new QComboBox(kp_);
    for (const char* m : kAlistaMibenek) miben_->addItem(QString::fromUtf8(m));
    // Index 6 is the model's column 7, the same default as in `AlistaKeresett`. It is a text
    // column, so both options below can start enabled.
    miben_->setCurrentIndex(6);
    auto* mc = new QLabel(QStringLiteral("&Miben keressen:"), kp_);
    mc->setBuddy(miben_);
    kl->addWidget(mc, 1, 0);
    kl->addWidget(miben_, 1, 1);
    kisnagy_ = new QCheckBox(QStringLiteral("Kis és NAGYbetű megkülönböztetése"), kp_);
    eleje_ = new QCheckBox(QStringLiteral("Csak ha ezzel kezdődik"), kp_);
    kl->addWidget(kisnagy_, 2, 0, 1, 2);
    kl->addWidget(eleje_, 3, 0, 1, 2);
    connect(miben_, &QComboBox::currentIndexChanged, this, [this](int i) {
        // Numeric columns are compared by value, and `keres` ignores both options for them, so
        // they are greyed out.
        bool szoveges = !numerikus_oszlop(i + 1);
        kisnagy_->setEnabled(szoveges);
        eleje_->setEnabled(szoveges);
    });
    auto* kg = new QHBoxLayout;
    auto* kov = new QPushButton(QStringLiteral("Kö&vetkező"), kp_);
    kov->setDefault(true);
    auto* kbez = new QPushButton(QStringLiteral("&Bezár"), kp_);
    kg->addStretch();
    kg->addWidget(kov);
    kg->addWidget(kbez);
    kp_->tartalom()->addLayout(kg);
    kp_->set_bezaro(kbez);
    connect(kov, &QPushButton::clicked, this, [this] { kovetkezo(); });

    // ---- the totals panel ----
    sp_ = new shell::ListaPanel(QStringLiteral("Összesítés"), this);
    sp_->setObjectName("statusz");
    auto* sl = new QGridLayout;
    sp_->tartalom()->addLayout(sl);
    auto osszeg = [&](const char* cim, int r) {
        sl->addWidget(new QLabel(QString::fromUtf8(cim), sp_), r, 0);
        auto* e = new QLineEdit(sp_);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        sl->addWidget(e, r, 1);
        return e;
    };
    db_ = osszeg("Tételek száma:", 0);
    netto_ = osszeg("Nettó:", 1);
    afa_osszeg_ = osszeg("ÁFA:", 2);
    brutto_ = osszeg("Bruttó:", 3);
    auto* sbez = new QPushButton(sp_);
    sp_->tartalom()->addWidget(sbez);
    sp_->set_bezaro(sbez);

    // ---- the toolbar ----
    auto panel_kapcs = [this](shell::ListaPanel* p, QWidget* fokusz) {
        return [this, p, fokusz](bool be) {
            if (be) mutat(p, fokusz);
            else {
                p->hide();
                racs_->setFocus();
            }
        };
    };
    szukito_ = kapcsolo(QStringLiteral("Szűkítés"), QStringLiteral("Szűkítés (F5)"), Qt::Key_F5, panel_kapcs(szp_, adtb_->datum()));
    kereso_ = kapcsolo(QStringLiteral("Keresés"), QStringLiteral("Keresés (F6)"), Qt::Key_F6, panel_kapcs(kp_, keresett_));
    sum_ = kapcsolo(QStringLiteral("Összegzés"), QStringLiteral("Összesítés (F7)"), Qt::Key_F7, panel_kapcs(sp_, nullptr));
    print_ = kapcsolo(QStringLiteral("Nyomtatás"), QStringLiteral("Nyomtatás (F8)"), Qt::Key_F8, [this](bool be) {
        // The print dialog is made on first use and then only shown and hidden.
        if (!nyomtato_) {
            cashbook::NyomtatoLeiras l;
            for (const auto& n : kAlistaNyomtatvanyok) l.formatumok.push_back(n.bejegyzes);
            l.hatterszin = true;
            // Format numbers 0 and 1 only, that is, the first two entries of
            // `kAlistaNyomtatvanyok`.
            l.hatter_engedve = [](int v) { return v <= 1; };
            l.oldalak = true;
            l.nyomtat = [this](int v, const report::PrintJob& job) { return nyomtat(v, job); };
            l.bezarva = [this] {
                // If the dialog went away because the button was switched off, the button is
                // already unchecked and must not be toggled again.
                if (print_->isChecked()) kapcsol(print_, false);
            };
            nyomtato_ = new cashbook::nyomtato(std::move(l), this);
        }
        if (be) nyomtato_->show();
        else {
            nyomtato_->hide();
            racs_->setFocus();
        }
    });
    // The totals button is left out of this group.
    kizarok({szukito_, kereso_, print_});
    excelbe_ = gomb(QStringLiteral("Exportálás"), QStringLiteral("Mentés Excel táblázatként (F9)"), Qt::Key_F9, [this] { exportal(); });
    gomb(QStringLiteral("Elejére"), QStringLiteral("Táblázat elejére (Ctrl+Home)"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] {
        if (m_.darab()) racs_->selectRow(0);
    });
    gomb(QStringLiteral("Végére"), QStringLiteral("Táblázat végére (Ctrl+End)"), QKeySequence(Qt::CTRL | Qt::Key_End), [this] {
        if (m_.darab()) racs_->selectRow(m_.darab() - 1);
    });
    // A new sign changes the totals and the order of the amount columns, so the whole filter run
    // is repeated. This also applies whatever stands in the filter panel at that moment.
    connect(kianeg_, &QCheckBox::toggled, this, [this](bool on) {
        m_.set_negativ(on);
        szukit();
    });

    // The opening state: the year's due dates, column 1 ascending.
    AlistaSzuro kezdo = AlistaSzuro::kezdo(g.afanevtomb, g.ev);
    adt_ = kezdo.adt;
    adi_ = kezdo.adi;
    (void)adtb_->setValue(adt_);
    (void)adib_->setValue(adi_);
    // The first run fills the view, which is empty after `epit`. It reads nearly every control
    // made above, so it has to come last.
    szukit();
}

AlistaSzuro afalista::szuro_olvas() const {
    AlistaSzuro sz;
    // The same global array that labelled the boxes, so flag i and name i belong together.
    sz.afanevek = shell::globals().afanevtomb;
    sz.bev = bevx_->isChecked();
    sz.kia = kiax_->isChecked();
    sz.ktet = ktet_->isChecked();
    sz.sztet = sztet_->isChecked();
    sz.evas = evas_->isChecked();
    sz.akk = akk_->isChecked();
    for (size_t i = 0; i < 12; ++i) sz.afa[i] = afa_[i]->isChecked();
    // The dates come from the bound members, so the boxes must be committed before this is called,
    // as `szukit` does.
    sz.kt = kt_;
    sz.ki = ki_;
    sz.adt = adt_;
    sz.adi = adi_;
    sz.mjegy = ss(mjegy_->text());
    sz.bsz = ss(bsz_->text());
    sz.rszam = ss(rszam_->text());
    sz.mszam = ss(mszam_->text());
    sz.pnev = ss(pnev_->text());
    // Relies on the combo box items standing in the order of the enumerators.
    sz.mc = Egyezes(mc_->currentIndex());
    sz.bc = Egyezes(bc_->currentIndex());
    sz.fc = Egyezes(fc_->currentIndex());
    sz.mszc = Egyezes(mszc_->currentIndex());
    sz.pc = Egyezes(pc_->currentIndex());
    // An empty box converts to 0, that is, any partner.
    sz.partner = partner_->text().toLongLong();
    return sz;
}

void afalista::szukit() {
    // Done before `szuro_olvas`, which reads the bound members and not the date boxes.
    for (auto* d : {ktb_, kib_, adtb_, adib_}) (void)d->commit();
    shell::uzenetbe("Adatok rendezése...", "ÁFA lista");
    m_.szur(szuro_olvas());
    shell::uzenetki();
    frissit();
    // A filter run also closes the filter panel, but the button is toggled only if it is on,
    // because this function is called with the panel closed as well.
    if (szukito_->isChecked()) kapcsol(szukito_, false);
    racs_->setFocus();
}

void afalista::oszlop_kattint(int oszlop) {
    shell::uzenetbe("Adatok rendezése...", "ÁFA lista");
    m_.rendez(oszlop);
    shell::uzenetki();
    frissit();
    // `frissit` has selected the first row; this makes the cell under the clicked heading the
    // current one.
    if (m_.darab()) racs_->setCurrentIndex(grid_->index(0, oszlop - 1));
}

void afalista::frissit() {
    // The reload comes first, so that the row selected at the end belongs to the new view.
    grid_->reload();
    for (int c = 0; c < kAlistaOszlopok; ++c) grid_->set_header_bold(c, c + 1 == m_.sorrend());
    const shell::Picture p(kMaszk);
    const AlistaOsszeg& o = m_.osszeg();
    // The picture pads to its full width; trimming leaves just the number in the box.
    db_->setText(qs(p.show(Value(Decimal(static_cast<long long>(o.darab))))).trimmed());
    netto_->setText(qs(p.show(Value(o.netto))).trimmed());
    afa_osszeg_->setText(qs(p.show(Value(o.afa))).trimmed());
    brutto_->setText(qs(p.show(Value(o.brutto))).trimmed());
    // An empty view switches off searching, printing and exporting. The filter button is left
    // alone, so the conditions can still be widened.
    bool van = o.darab > 0;
    kereso_->setEnabled(van);
    print_->setEnabled(van);
    excelbe_->setEnabled(van);
    // Each refresh goes back to the first row; the earlier selection is not kept.
    if (van) racs_->selectRow(0);
}

int afalista::aktualis() const {
    QModelIndex i = racs_->currentIndex();
    // -1 stands for no current row: `keres` then starts from the top, and `exportal` restores
    // nothing.
    return i.isValid() ? i.row() : -1;
}

void afalista::kovetkezo() {
    AlistaKeresett k;
    k.ertek = ss(keresett_->text());
    // The search list has 14 entries, so the split return row, column 15, cannot be searched.
    k.oszlop = miben_->currentIndex() + 1;
    k.kisnagy = kisnagy_->isChecked();
    k.eleje = eleje_->isChecked();
    auto t = m_.keres(aktualis(), k);
    if (!t) {
        shell::control_prompter().message(shell::Ikon::Informacio, "Keresés", "Nincs találat!");
        racs_->setFocus();
        return;
    }
    // Moving the current cell to the hit is what lets the next press continue from the row after
    // it.
    racs_->setCurrentIndex(grid_->index(t->sor, k.oszlop - 1));
    racs_->scrollTo(grid_->index(t->sor, k.oszlop - 1));
}

Status afalista::nyomtat(int n, const report::PrintJob& job) {
    shell::Globals& g = shell::globals();
    // `n` is used as an index without a check, so it must be a position in `kAlistaNyomtatvanyok`,
    // 0 to 7.
    const AlistaNyomtatvany& ny = kAlistaNyomtatvanyok[size_t(n)];
    // The layout flags are global and stay set after printing; `alikerd` reads and writes the same
    // two.
    g.ali[0] = ny.ali1;
    g.ali[1] = ny.ali2;
    // The layouts by return row receive the rows in that order.
    if ((n == 1 || n == 3) && m_.sorrend() != 15) {
        // Called only when another column is in force, because `rendez` on the current column
        // would flip its direction. A descending sort by return row therefore stays descending,
        // and the new order remains in the window after printing.
        m_.rendez(15);
        frissit();
    }
    g.idoszak = m_.idoszak_szoveg();
    // Copied only after the possible re-sort, since the copy takes the view's order at this
    // moment.
    auto sorok = m_.masolat();
    if (!sorok) return sorok.error();
    shell::ListVariables sajat({});
    return shell::print_list_to(job, ny.minta, *sorok, sajat, {});
}

void afalista::exportal() {
    // The row is remembered so that the selection can be put back after the export.
    int hol = aktualis();
    auto sorok = m_.masolat();
    if (!sorok) {
        hiba(sorok.error(), this);
        return;
    }
    // The temporary table is moved into the export, so `sorok` must not be used after this.
    hiba(shell::export_list(std::move(*sorok), shell::dated_name("Áfalista_"), this), this);
    if (hol >= 0) racs_->selectRow(hol);
}

void afalista::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::uzenetbe("Adatok előkészítése...", "ÁFA lista");
    // The lookup tables are sought in the current folder, the same one where `masolat` puts its
    // temporary copies.
    Afalista::Utak u{g.hova, g.hovas, g.hovap, std::filesystem::current_path(), g.ev, g.collation};
    auto m = Afalista::epit(u);
    // The waiting message is removed before the result is examined, so it disappears on failure
    // too.
    shell::uzenetki();
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    // The window keeps a reference to `*m`. Being declared later it is destroyed first, and `exec`
    // holds this function until the window closes.
    afalista w(*m, parent);
    if (g.ablmaxim) w.setWindowState(Qt::WindowMaximized);
    w.exec();
}

// ---- alikerd ----

alikerd::alikerd(QWidget* parent) : QDialog(parent) {
    setObjectName("alikerd");
    setWindowTitle(QStringLiteral("Áfalista készítése"));
    // Custom hints with only a title leave out the close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* fo = new QVBoxLayout(this);
    elso_ = new QRadioButton(QStringLiteral("Tételek szűkítése &könyvelési dátum szerint"), this);
    masodik_ = new QRadioButton(QStringLiteral("Tételek szűkítése &áfa esedékesség szerint"), this);
    kiegy_ = new QCheckBox(QStringLiteral("Kiegyenlítetlen, de áfát mó&dosító tételek"), this);
    auto* tovabb = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb->setDefault(true);
    fo->addWidget(elso_);
    fo->addWidget(masodik_);
    fo->addWidget(kiegy_);
    fo->addWidget(tovabb);
    shell::Globals& g = shell::globals();
    // Sets the flags for booking dates and also clears and disables the third option, which is
    // available only with the VAT-due choice. `g` refers to the global object, so the capture
    // stays valid after the constructor returns.
    auto elsore = [this, &g] {
        g.ali[0] = true;
        g.ali[1] = false;
        g.ali[2] = false;
        kiegy_->setChecked(false);
        kiegy_->setEnabled(false);
    };
    // The saved choice is restored before the handlers are connected, so the first branch calls
    // `elsore` itself. The other branch also covers the case where neither flag was set, and makes
    // VAT-due dates the choice.
    if (g.ali[0]) {
        elso_->setChecked(true);
        elsore();
    } else {
        masodik_->setChecked(true);
        g.ali[1] = true;
        kiegy_->setChecked(g.ali[2]);
        kiegy_->setEnabled(true);
    }
    connect(elso_, &QRadioButton::toggled, this, [elsore](bool on) {
        if (on) elsore();
    });
    connect(masodik_, &QRadioButton::toggled, this, [this, &g](bool on) {
        // The radio button that loses the choice is toggled as well; only the one switched on may
        // write the flags.
        if (!on) return;
        g.ali[0] = false;
        g.ali[1] = true;
        kiegy_->setEnabled(true);
    });
    connect(kiegy_, &QCheckBox::toggled, this, [&g](bool on) { g.ali[2] = on; });
    connect(tovabb, &QPushButton::clicked, this, &QDialog::accept);
}

void alikerd::run(QWidget* parent) {
    alikerd d(parent);
    // The result of `exec` is not needed: the choices are written to the globals as they are made,
    // however the dialog ends.
    d.exec();
}

}  // namespace vexo::vat
