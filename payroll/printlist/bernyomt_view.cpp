/*
 * Shows the print list in a modal window and supplies the forms, dialogs and printing behind the
 * callbacks of Bernyomt::Kornyezet. Opening by name leads from register_bernyomt to bernyomt::run,
 * which opens the model first and builds the window only if that succeeded. The window passes the
 * user's moves to the model and redraws its button from the model's answer. kovidkijigazol hands
 * its data over through the list's variables, where the operation that called it and the layouts
 * can read them.
 */
#include "payroll/printlist/bernyomt_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "payroll/printlist/hatosagi.h"
#include "payroll/registers/alknykij_view.h"
#include "platform/core/path.h"
#include "platform/tableexpr/tableexpr.h"
#include "shell/formregistry.h"
#include "shell/helpers.h"
#include "shell/helpprint.h"
#include "shell/honapbeker.h"
#include "shell/listak.h"
#include "shell/sajcontrol.h"
#include "shell/sorba.h"

namespace vexo::payroll::printlist {

using shell::qs;

namespace {

std::string ss(const QString& s) { return s.toStdString(); }

// The layouts are found from the folder of the program, whereas the data folder in kornyezet is
// the current directory.
std::filesystem::path elrendezesek() { return shell::report_layouts_dir(ss(QCoreApplication::applicationDirPath())); }

}  // namespace

bernyomt::bernyomt(Bernyomt& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), m_(model) {
    setModal(true);
    setObjectName("bernyomt");
    setWindowTitle(QString::fromUtf8(Bernyomt::kCim));
    auto* cimke = new QLabel(QStringLiteral("Név:"), this);
    nev_ = new QLineEdit(qs(m_.nev()), this);
    nev_->setObjectName("nev");
    nev_->setEnabled(false);
    lista_ = new QListWidget(this);
    lista_->setObjectName("lista");
    for (const auto& s : m_.sorok()) lista_->addItem(qs(s.nev));
    gomb_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    gomb_->setObjectName("gomb");
    gomb_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setObjectName("kilepes");
    // Buttons in a dialog are auto-default, so this one would take over Enter when it has the
    // focus; switched off, Enter is left to gomb_.
    kilepes_->setAutoDefault(false);

    auto* fej = new QHBoxLayout;
    fej->addWidget(cimke);
    fej->addWidget(nev_, 1);
    auto* gombok = shell::sorba({}, {gomb_, kilepes_});
    auto* all = new QVBoxLayout(this);
    all->addLayout(fej);
    all->addWidget(lista_, 1);
    all->addLayout(gombok);
    resize(560, 460);

    // This must stay ahead of the connect: setting the row emits currentRowChanged, which would
    // otherwise run valaszt and write bernyomtsorsz during construction.
    if (!m_.sorok().empty()) lista_->setCurrentRow(m_.sor());
    // The selection made at opening leaves the button as it is; the user's moves change it.
    connect(lista_, &QListWidget::currentRowChanged, this, [this](int row) {
        m_.valaszt(row);
        frissit_gomb();
    });
    connect(lista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        m_.futtat(lista_->row(it));
        // The command may have opened windows of its own; with the focus back on the list the
        // arrow keys work on the rows again.
        lista_->setFocus();
    });
    connect(gomb_, &QPushButton::clicked, this, [this] {
        m_.futtat();
        lista_->setFocus();
    });
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    lista_->setFocus();
}

// The model's label has no access key, so the shown text is chosen here. Anything other than
// "Nyomtatás" becomes the export, so a third label in valaszt needs a branch here too.
void bernyomt::frissit_gomb() {
    const auto& g = m_.gomb();
    gomb_->setText(g.felirat == "Nyomtatás" ? QStringLiteral("&Nyomtatás") : QStringLiteral("&Export ABEV-be"));
    gomb_->setEnabled(g.enabled);
}

// The globals and the prompter are held by reference and must outlive the environment. The
// callbacks ask for the active window when they are called, because by then the list's own window
// lies over parent.
Bernyomt::Kornyezet bernyomt::kornyezet(shell::Globals& g, shell::Prompter& p, QWidget* parent) {
    // The data folder is fixed at this moment; a later change of the current directory does not
    // move it.
    Bernyomt::Kornyezet env{g, p, std::filesystem::current_path(), munkamenet_kijeloles(), shell::today()};
    env.urlap = [](const std::string& nev, shell::Workspace& ws) { return shell::forms().open(nev, {}, &ws); };
    env.van_urlap = [](const std::string& nev) { return shell::forms().has(nev); };
    env.alknykij = [](const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& gl) {
        return alknykij::run(sorok, kij, gl, QApplication::activeWindow());
    };
    env.nyomtat = [](const std::string& elrendezes, table::Cursor& sorok, std::string_view tabla, Bernyomt& l) {
        // The rows under their table's alias, the list's other tables as they stand.
        tableexpr::CursorSource forras(sorok);
        // The rows to print may come from a second, filtered cursor on a table the workspace also
        // holds. Swapping the source under that alias makes the layout read the row being printed:
        // when berkarton passes "ber", ber leads to forras while alkalm and ber1 keep their
        // workspace cursors.
        shell::Aliases aliases;
        for (const auto& [alias, src] : l.ws().aliases())
            aliases.emplace_back(alias, alias == tabla ? &forras : src);
        return shell::print_list(elrendezes, sorok, shell::ListVariables(l.valtozok()), aliases,
                                 QApplication::activeWindow());
    };
    env.van_elrendezes = [](const std::string& nev) {
        return exists_nocase((elrendezesek() / (nev + ".json")).string());
    };
    env.kovidkijigazol = [](Bernyomt& l) {
        kovidkijigazol d(l, QApplication::activeWindow());
        d.exec();
    };
    env.varj = [](int ms) {
        // A nested event loop lets windows repaint during the pause, which a sleep would not. User
        // input is held back until later, so no click can start another command in the middle of a
        // run.
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    };
    env.fajl = std::make_shared<shell::QtFileDialog>(parent);
    env.honapbeker = [](int& honapatad) { return shell::honapbeker::run(honapatad, QApplication::activeWindow()); };
    env.alknykij41 = [](const std::vector<AlkSor>& sorok, Kijeloles& kij, shell::Globals& gl, T1041Valasztas& v) {
        return alknykij41::run(sorok, kij, gl, v, QApplication::activeWindow());
    };
    return env;
}

void bernyomt::run(uint32_t alkalm_recno, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::Prompter& p = shell::control_prompter();
    QWidget* szulo = parent ? parent : QApplication::activeWindow();
    auto m = Bernyomt::nyit(kornyezet(g, p, szulo), alkalm_recno);
    if (!m) {
        p.message(shell::Ikon::Hiba, shell::kCimHiba, m.error().message);
        return;
    }
    // Declared after m, the window is destroyed first, as it must be: it keeps a reference to the
    // model.
    bernyomt w(**m, szulo);
    w.exec();
}

// ---- kovidkijigazol ----------------------------------------------------------------------------

kovidkijigazol::kovidkijigazol(Bernyomt& lista, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint), l_(lista) {
    setModal(true);
    setObjectName("kovidkijigazol");
    setWindowTitle(QStringLiteral("Munkáltatói igazolás adatai"));
    // The fields start from the list's variables, so data entered earlier in the same list come
    // back unless something has reset them. A variable that is unset or not a text shows as empty.
    auto szoveg = [&](const char* v) {
        const Value x = l_.valtozo(v);
        return qs(x.is_text() ? x.text() : std::string());
    };
    // The type is tested before the value is read, so an unset variable counts as unticked.
    auto jel = [&](const char* v) {
        const Value x = l_.valtozo(v);
        return x.type() == ValueType::Logical && x.logical();
    };
    mvhely_ = new QLineEdit(szoveg("covidig_mvhely"), this);
    mvhely_->setObjectName("covidig_mvhely");
    alairo_ = new QLineEdit(szoveg("covidig_alairo"), this);
    alairo_->setObjectName("covidig_alairo");
    megj_ = new QLineEdit(szoveg("covidig_megj"), this);
    megj_->setObjectName("covidig_megj");
    a_ = new QCheckBox(QStringLiteral("a)"), this);
    b_ = new QCheckBox(QStringLiteral("b)"), this);
    c_ = new QCheckBox(QStringLiteral("c)"), this);
    a_->setChecked(jel("covidig_alaa"));
    b_->setChecked(jel("covidig_alab"));
    c_->setChecked(jel("covidig_alac"));
    auto* urlap = new QFormLayout;
    urlap->addRow(QStringLiteral("Munkavégzés helye:"), mvhely_);
    urlap->addRow(QStringLiteral("Aláíró:"), alairo_);
    urlap->addRow(QStringLiteral("Megjegyzés:"), megj_);
    auto* jelek = shell::sorba({a_, b_, c_});
    urlap->addRow(QStringLiteral("Jelölések:"), jelek);
    auto* tovabb = new QPushButton(QStringLiteral("&Tovább"), this);
    tovabb->setDefault(true);
    auto* megsem = new QPushButton(QStringLiteral("&Mégsem"), this);
    megsem->setAutoDefault(false);
    connect(tovabb, &QPushButton::clicked, this, &QDialog::accept);
    connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
    auto* gombok = shell::sorba({}, {tovabb, megsem});
    auto* all = new QVBoxLayout(this);
    all->addLayout(urlap);
    all->addLayout(gombok);
}

// The values are stored before the base class closes the dialog, so they are in place when exec
// returns. megsem is set to false explicitly, because an earlier cancel may have left it true.
void kovidkijigazol::accept() {
    l_.set("covidig_mvhely", Value(ss(mvhely_->text())));
    l_.set("covidig_alairo", Value(ss(alairo_->text())));
    l_.set("covidig_megj", Value(ss(megj_->text())));
    l_.set("covidig_alaa", Value(a_->isChecked()));
    l_.set("covidig_alab", Value(b_->isChecked()));
    l_.set("covidig_alac", Value(c_->isChecked()));
    l_.set("megsem", Value(false));
    QDialog::accept();
}

// Esc arrives here as well as the button. The covidig_ variables are not touched, so what was
// typed is dropped and the earlier values stay.
void kovidkijigazol::reject() {
    l_.set("megsem", Value(true));
    QDialog::reject();
}

void register_bernyomt(shell::FormRegistry& registry) {
    // The operations go into the registry that nyit takes by default, so a list opened by name
    // finds them.
    register_sajat_muveletek(muveletek());
    register_hatosagi_exportok();
    registry.add("bernyomt", [](const std::vector<Value>& args) {
        uint32_t recno = 0;
        // The number is rounded and accepted from 1 to INT32_MAX: 7.2 opens record 7. A missing
        // argument, a text, 0 or a negative number leaves recno at 0, which megnyit refuses with
        // its message for an employee not found.
        if (!args.empty() && args[0].is_numeric())
            if (auto n = args[0].as_decimal().round(0).to_int64(); n && *n > 0 && *n <= INT32_MAX) recno = uint32_t(*n);
        bernyomt::run(recno);
        return Value();
    });
}

}  // namespace vexo::payroll::printlist
