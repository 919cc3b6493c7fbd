/*
 * Builds the windows that show, print and export the VAT summaries. Each `run` opens a model for
 * the year and the tables named in the globals, reports a failed open without building a window,
 * and then runs the dialog on the model's work table. Two forms hand `shell::kimutatas` a column
 * description and a calculation callback; the yearly one by month is a dialog of its own whose
 * table is filled beforehand. Grid, printing and export share that one work table, so a changed
 * row filter affects them all, and the yearly forms put theirs back and reread the grid. The model
 * must outlive its form.
 */
#include "vat/osszesito_view.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "cashbook/nyomtato.h"
#include "platform/table/structure.h"
#include "shell/controlsource.h"
#include "shell/datumbev.h"
#include "shell/globals.h"
#include "shell/helpers.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/uzenet.h"

namespace vexo::vat {

using shell::qs;

namespace {

constexpr const char* kMaszk = "999 999 999 999";

// Shows a failed status in an error box over `w`. A cancelled operation stays silent, since the
// user asked for it, so callers can pass a status on without checking it first.
void hiba(const Status& st, QWidget* w) {
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) shell::QtPrompter(w).message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
}

// The report's progress as the frame's bar takes it.
Haladas halad_of(const shell::kimutatas::Halad& h) {
    // `h` is captured by copy, so the result does not depend on the caller's object. The returned
    // function is callable even when `h` is empty, which is why the test sits inside it.
    return [h](uint32_t r, uint32_t n) {
        if (h) h(r, n);
    };
}

}  // namespace

// ---- afaoido ----------------------------------------------------------------------------------

shell::KimutatasLeiras afaoido::leiras() {
    shell::KimutatasLeiras l;
    l.nev = "afaoido";
    l.cim = "ÁFA összesítés adott időszakra";
    l.hazon = 17;
    // The second item is the field name in the work table. The order matters: the style function
    // in the constructor picks out the balance by its column number, 5.
    l.oszlopok = {{"ÁFA %", "afanev", "", 90},      {"Fiz. alap", "bealap", kMaszk, 110},
                  {"Fiz. ÁFA", "beafa", kMaszk, 110}, {"Lev. alap", "vialap", kMaszk, 110},
                  {"Lev. ÁFA", "viafa", kMaszk, 110}, {"Egyenleg", "afaegyen", kMaszk, 110}};
    l.nyomtatas = "afaoido";
    l.export_nev = "Időszaki_áfaösszesítés_";
    l.futas_szoveg = "Adatok rendezése ...";
    l.meretezheto = false;
    l.szelesseg = 720;
    l.magassag = 420;
    return l;
}

// The callback given to the base class uses `tol_` and `ig_`, which exist only once the
// constructor body has run, so it must not be called earlier. The period starts out as the booking
// dates of the first and last cash book records.
afaoido::afaoido(Afaoido& model, QWidget* parent)
    : shell::kimutatas(
          leiras(), model.munka(),
          [this, &model](const shell::Period&, const Halad& h) -> Result<bool> {
              (void)tol_->commit();
              (void)ig_->commit();
              // The commits come first so that a date still being typed reaches `tolv_` and `igv_`
              // before the model reads them. The frame's own period argument is not used.
              VEXO_TRY(model.futtat(tolv_, igv_, halad_of(h)));
              return true;
          },
          parent),
      m_(model),
      tolv_(model.elso()),
      igv_(model.utolso()) {
    // The total row in bold, its balance in blue.
    racs()->modell().set_style([this](int row, int col, int role) -> QVariant {
        Value kod = racs()->lista().mezo(row, "afakod");
        Value nev = racs()->lista().mezo(row, "afanev");
        // Both tests are needed to recognise the total row: its code is 0 and its name is
        // "ÖSSZESEN". The name is trimmed because a table's text field may come back padded with
        // blanks.
        bool ossz = kod.is_numeric() && kod.as_decimal().is_zero() && nev.is_text() &&
                    shell::text::trim(nev.text()) == "ÖSSZESEN";
        if (!ossz) return {};
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        // Columns count from 0, so 5 is the balance. An empty QVariant leaves the role to the
        // grid's normal look.
        if (role == Qt::ForegroundRole && col == 5) return QColor(Qt::blue);
        return {};
    });
    // Ties a date editor to one of the form's own dates, so a commit changes the very variable
    // that the run and the print read. `hol` must therefore point to a member, not to a local.
    auto datum = [this](Date* hol, const char* nev) {
        auto* d = new shell::datumbev(this);
        d->setObjectName(nev);
        d->bind(shell::variable(*hol));
        return d;
    };
    tol_ = datum(&tolv_, "dattol");
    ig_ = datum(&igv_, "datig");
    auto* lt = new QLabel(QStringLiteral("Dá&tumtól:"), this);
    lt->setBuddy(tol_->datum());
    auto* li = new QLabel(QStringLiteral("Dátum&ig:"), this);
    li->setBuddy(ig_->datum());
    sajat()->addWidget(lt);
    sajat()->addWidget(tol_);
    sajat()->addWidget(li);
    sajat()->addWidget(ig_);
    sajat()->addStretch();
    nyomtatas_elott = [this] {
        (void)tol_->commit();
        (void)ig_->commit();
        shell::globals().idoszak = shell::idoszak_szoveg(tolv_, igv_);
    };
    // Without this the export would leave out the rows hidden because their amounts add up to 0.
    // They stay visible in the grid's table until the next run filters again.
    export_elott = [this] { m_.szuro_ki(); };
}

void afaoido::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Afaoido::nyit(g.hova, g.hovas, std::filesystem::current_path(), g.ev);
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    // `m` is declared before `form`, so the form, which works on the model's table, is destroyed
    // first.
    afaoido form(*m, parent);
    form.exec();
    g.hazon = 1;
}

// ---- afaeves2 ---------------------------------------------------------------------------------

namespace {

std::vector<shell::KimutatasOszlop> eves_oszlopok() {
    static const char* honapok[12] = {"Január", "Február", "Március",   "Április", "Május",    "Június",
                                      "Július", "Augusztus", "Szeptember", "Október", "November", "December"};
    std::vector<shell::KimutatasOszlop> o = {{"ÁFA-kulcs", "afanev", "", 150}};
    for (int h = 1; h <= 12; ++h) {
        // The month fields have two digits: 1 gives "ho01", 9 gives "ho09" and 10 gives "ho10".
        // With the label in front, a month's number is also its column index, and the year total
        // is column 13; the style function relies on this.
        shell::KimutatasOszlop k{honapok[h - 1], h < 10 ? "ho0" + std::to_string(h) : "ho" + std::to_string(h), kMaszk, 95};
        k.szerkesztheto = true;
        o.push_back(k);
    }
    o.push_back({"ÖSSZESEN", "ossz", kMaszk, 110});
    o.back().szerkesztheto = true;
    return o;
}

}  // namespace

afaeves2::afaeves2(Afaeves2& model, QWidget* parent) : QDialog(parent), m_(model) {
    setObjectName("afaeves2");
    setWindowTitle(QStringLiteral("Éves ÁFA összesítés"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setMinimumSize(623, 440);
    resize(1000, 560);
    auto* fo = new QVBoxLayout(this);
    racs_ = new shell::KimutatasRacs(model.munka(), eves_oszlopok(), this);
    racs_->setObjectName("grid1");
    racs_->modell().set_style([this](int row, int col, int role) -> QVariant {
        // Reads a numeric field of the row as an int. Anything that is not a number counts as 0,
        // which for `tipus` means a heading.
        auto n = [&](const char* f) {
            Value v = racs_->lista().mezo(row, f);
            return v.is_numeric() ? int(v.as_decimal().to_int64().value_or(0)) : 0;
        };
        int tipus = n("tipus");
        if (tipus == 0) {
            if (role == Qt::BackgroundRole) return QColor(0, 0, 180);
            if (role == Qt::ForegroundRole) return QColor(Qt::white);
            // A heading has no amounts, so its cells after the label are blanked instead of
            // showing zeros.
            if (role == Qt::DisplayRole && col > 0) return QString();
        } else if (tipus >= 4) {
            if (role == Qt::BackgroundRole) return QColor(180, 180, 180);
        } else if (role == Qt::BackgroundRole) {
            // `sorszam` counts the shown rows from each heading, so the stripes keep alternating
            // when rows are hidden: 1 is white, 2 grey, 3 white.
            return n("sorszam") % 2 ? QColor(Qt::white) : QColor(220, 220, 220);
        }
        if (role == Qt::FontRole && (tipus == 0 || tipus >= 4) && col >= 1 && col <= 12) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    });
    fo->addWidget(racs_, 1);
    auto* also = new QHBoxLayout;
    alap_ = new QCheckBox(QStringLiteral("ÁFA-&alap látszik"), this);
    afa_ = new QCheckBox(QStringLiteral("ÁFA &összege látszik"), this);
    ures_ = new QCheckBox(QStringLiteral("&Üres sorok látszanak"), this);
    for (QCheckBox* c : {alap_, afa_, ures_}) {
        // The boxes are ticked before their signals are connected, so this does not start a filter
        // run; the grid is first read at the end of the constructor.
        c->setChecked(true);
        also->addWidget(c);
    }
    also->addStretch();
    auto* nyomt = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomt->setToolTip(QStringLiteral("Táblázat kinyomtatása"));
    nyomt->setDefault(true);
    auto* kilep = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilep->setToolTip(QStringLiteral("Vissza a főmenühöz"));
    also->addWidget(nyomt);
    also->addWidget(kilep);
    fo->addLayout(also);
    connect(kilep, &QPushButton::clicked, this, &QDialog::reject);
    connect(nyomt, &QPushButton::clicked, this, [this] { nyomtatas(); });
    // Base and VAT rows are never hidden together.
    connect(alap_, &QCheckBox::toggled, this, [this](bool on) {
        // Ticking the other box fires its own `toggled` handler. If only the base box is on and it
        // is cleared, the VAT box is ticked and filters at once, and the call below then filters
        // again with the same settings.
        if (!on && !afa_->isChecked()) afa_->setChecked(true);
        szukit();
    });
    connect(afa_, &QCheckBox::toggled, this, [this](bool on) {
        if (!on && !alap_->isChecked()) alap_->setChecked(true);
        szukit();
    });
    connect(ures_, &QCheckBox::toggled, this, [this](bool) { szukit(); });
    hiba(racs_->olvas(), this);
}

// The model changes the filter and the shading numbers in the work table; the grid sees neither
// until it is read again.
void afaeves2::szukit() {
    hiba(m_.szukit(alap_->isChecked(), afa_->isChecked(), ures_->isChecked()), this);
    hiba(racs_->olvas(), this);
}

void afaeves2::nyomtatas() {
    cashbook::NyomtatoLeiras l;
    l.formatumok = {"Fizetendő / Visszaigényelhető / Egyenleg külön oldalakon", "Folyamatos nyomtatás"};
    l.hatterszin = true;
    l.nyomtat = [this](int v, const report::PrintJob& job) {
        // Takes the headings out for the print only. The status is kept and returned at the end,
        // so the filter is put back after a failed print too.
        m_.nyomtatashoz(true);
        shell::ListVariables sajat({});
        // 0 stands for the first entry of `formatumok`, the one with separate pages, so the order
        // of those texts and this choice must change together.
        Status st = shell::print_list_to(job, v == 0 ? "afaeveo05" : "afaeve05", m_.munka(), sajat, {});
        m_.nyomtatashoz(false);
        (void)racs_->olvas();
        return st;
    };
    l.exportal = [this](int) {
        // Every row, whatever the boxes show, with the label, the months and the year.
        m_.munka().set_filter({});
        std::vector<std::string> mezok = {"afanev"};
        for (int h = 1; h <= 12; ++h) mezok.push_back(h < 10 ? "ho0" + std::to_string(h) : "ho" + std::to_string(h));
        mezok.push_back("ossz");
        std::vector<table::FieldDef> defs;
        for (const auto& d : m_.munka().schema().defs())
            for (const auto& n : mezok)
                if (d.name == n) defs.push_back(d);
        // The export works on a temporary copy holding just the wanted fields, in the order of the
        // work table's schema. Helper fields such as `tipus` and `sorszam` stay out of it.
        auto c = table::create_temp(std::filesystem::current_path().string(), defs);
        if (c) {
            Status st = table::append_from(*c, m_.munka());
            // The copy is handed over to the export here, so `c` must not be used afterwards. A
            // failed copy skips the export and is reported below.
            if (st.ok()) st = shell::export_list(std::move(*c), shell::dated_name("Éves_áfaösszesítés_"), this);
            hiba(st, this);
        } else {
            hiba(c.error(), this);
        }
        // Runs on success and on failure alike: the filter was cleared above, and the check boxes
        // decide again what shows.
        szukit();
    };
    cashbook::nyomtato::run(l, this);
}

void afaeves2::run(QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = Afaeves2::nyit(g.hova, g.hovas, std::filesystem::current_path(), g.ev);
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    shell::uzenetbe("Adatok rendezése...", "Éves ÁFA-összesítés");
    Status st = m->feltolt();
    // The waiting message is taken down before the status is tested, so that it does not stay up
    // behind the error box or after the early return.
    shell::uzenetki();
    if (!st.ok()) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, st.error().message);
        return;
    }
    afaeves2 form(*m, parent);
    if (g.ablmaxim) form.setWindowState(Qt::WindowMaximized);
    form.exec();
    g.hazon = 1;
}

// ---- afaeves, afaeve04 ------------------------------------------------------------------------

shell::KimutatasLeiras afaeves::leiras(RegiFajta f, bool mg) {
    shell::KimutatasLeiras l;
    bool uj = f == RegiFajta::Afaeve04;
    l.nev = uj ? "afaeve04" : "afaeves";
    l.cim = "Éves ÁFA összesítés";
    l.hazon = 18;
    l.oszlopok = {{"Hónap", "honap", "", 100}};
    auto o = [&](const char* fej, const char* mezo) { l.oszlopok.push_back({fej, mezo, kMaszk, 95}); };
    if (uj) {
        // The field numbers are rate codes, and their meaning depends on the layout: 12% is `n2`
        // in the earlier table but `n6` here, and 0% is `n3` there but `n5` here. The 0% rate gets
        // a base column only.
        o("25% alap", "n1"), o("25% ÁFA", "a1"), o("15% alap", "n2"), o("15% ÁFA", "a2"), o("5% alap", "n3"),
            o("5% ÁFA", "a3"), o("0% alap", "n5"), o("12% alap", "n6"), o("12% ÁFA", "a6");
        if (mg) o("7% komp. alap", "n7"), o("7% komp. ÁFA", "a7"), o("12% komp.alap", "n8"), o("12% komp.ÁFA", "a8");
        o("Összes alap", "alap"), o("Összes ÁFA", "afa");
    } else {
        o("25% alap", "n1"), o("25% ÁFA", "a1"), o("12% alap", "n2"), o("12% ÁFA", "a2"), o("0% alap", "n3"),
            o("Összes alap", "alap"), o("Összes ÁFA", "afa");
        if (mg) {
            o("7% komp. al.", "n5"), o("7% komp.", "a5"), o("12% komp. al.", "n6"), o("12% komp.", "a6");
            // Makes the four compensation columns just added editable. Eight columns stand before
            // them, so 5 to 8 become indexes 8 to 11; a column inserted earlier would shift this.
            for (int i = 5; i <= 8; ++i) l.oszlopok[size_t(i + 3)].szerkesztheto = true;
            // Adds a column without a field, whose value is summed from other fields of the row
            // whenever it is asked for. With `alap` 1000, `n5` 200 and `n6` 50, "Mindössz. alap"
            // gives 1250. The field list is captured by value because the function lives on in the
            // description.
            auto szamolt = [&](const char* fej, std::vector<const char*> mezok) {
                shell::KimutatasOszlop k{fej, "", kMaszk, 100};
                k.ertek = [mezok](const shell::Kodlista& lista, int sor) {
                    Decimal d;
                    for (const char* m : mezok) {
                        Value v = lista.mezo(sor, m);
                        if (v.is_numeric()) d += v.as_decimal();
                    }
                    return Value(d);
                };
                l.oszlopok.push_back(k);
            };
            szamolt("Össz. komp.al.", {"n5", "n6"});
            szamolt("Össz. komp.", {"a5", "a6"});
            szamolt("Mindössz. alap", {"alap", "n5", "n6"});
            szamolt("Mindössz.ÁFA", {"afa", "a5", "a6"});
        }
    }
    l.stilus = [](int row, int, int role) -> QVariant {
        // Rows count from 0, so this is the thirteenth. The 39 rows make three blocks of 13, so it
        // is the last row when one block is shown.
        if (row == 12 && role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    };
    l.rendezes = false;
    l.nyitaskor = true;
    l.maximalhato = true;
    l.nyomtatas = uj ? "afaeve04" : "afaeves";
    l.export_nev = "Éves_áfaösszesítés_";
    l.nyomtatas_tipp = "Táblázat kinyomtatása";
    l.szelesseg = 900;
    l.magassag = 370;
    return l;
}

afaeves::afaeves(AfaevesRegi& model, bool mg, QWidget* parent)
    : shell::kimutatas(
          leiras(model.fajta(), mg), model.munka(),
          [this, &model](const shell::Period&, const Halad& h) -> Result<bool> {
              VEXO_TRY(model.szamol(halad_of(h)));
              blokk_->setEnabled(true);
              // `activated` fires only when the user chooses, so setting the index here does not
              // call `blokk`. A failed calculation returns earlier and leaves the box disabled.
              blokk_->setCurrentIndex(0);
              return true;
          },
          parent),
      m_(model),
      mg_(mg) {
    blokk_ = new QComboBox(this);
    blokk_->setObjectName("blokk");
    bool uj = model.fajta() == RegiFajta::Afaeve04;
    if (uj) blokk_->addItems({QStringLiteral("Fizetendő ÁFA"), QStringLiteral("Visszaigényelhető ÁFA"), QStringLiteral("ÁFA-k egyenlege")});
    else blokk_->addItems({QStringLiteral("fizetendő ÁFA"), QStringLiteral("visszaigényelhető ÁFA"), QStringLiteral("ÁFA-k egyenlege")});
    blokk_->setToolTip(QStringLiteral("Táblázat váltása fizetendő/visszaigényelhető ÁFA szerint"));
    blokk_->setEnabled(false);
    sajat()->addWidget(blokk_);
    sajat()->addStretch();
    connect(blokk_, &QComboBox::activated, this, [this](int i) {
        // The box counts from 0 and the model's blocks from 1, because 0 means all rows there.
        m_.blokk(i + 1);
        hiba(racs()->olvas(), this);
    });
    // Printing and the export carry all 39 rows; the chosen block shows again afterwards.
    nyomtatas_elott = [this] { m_.blokk(0); };
    export_elott = [this] {
        m_.blokk(0);
        // The chosen block shows again once the export has copied every row.
        QTimer::singleShot(0, this, [this] {
            m_.blokk(blokk_->currentIndex() + 1);
            hiba(racs()->olvas(), this);
        });
    };
    // The agricultural second layout follows the first.
    connect(nyomtatas(), &QPushButton::clicked, this, [this] {
        if (mg_) {
            m_.blokk(0);
            shell::racs_nyomtat(m_.fajta() == RegiFajta::Afaeve04 ? "afaeve042" : "afaeves2", m_.munka(), this);
        }
        // Needed without the agricultural layout as well, since `nyomtatas_elott` has already
        // switched the table to all rows.
        m_.blokk(blokk_->currentIndex() + 1);
        hiba(racs()->olvas(), this);
    });
}

void afaeves::run(RegiFajta f, QWidget* parent) {
    shell::Globals& g = shell::globals();
    auto m = AfaevesRegi::nyit(f, g.hova, g.hovas, std::filesystem::current_path(), g.ev);
    if (!m) {
        shell::control_prompter().message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    // The flag holds only while the dialog is open. It is set after the failed-open return, so
    // that path leaves it untouched.
    g.osszhet = true;
    afaeves form(*m, g.mgx, parent);
    if (g.ablmaxim) form.setWindowState(Qt::WindowMaximized);
    form.exec();
    g.osszhet = false;
    g.hazon = 1;
}

}  // namespace vexo::vat
