#include "payroll/lists/listaablak.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <QApplication>
#include <QComboBox>

#include "payroll/lists/honapok.h"
#include "shell/controlsource.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/kimutatas_view.h"
#include "shell/listak.h"
#include "shell/sajcontrol.h"
#include "shell/sajtextbox.h"
#include "shell/sorba.h"

namespace vexo::payroll::lists {

using shell::Ikon;

QComboBox* honap_lista(QWidget* parent, bool tipp) {
    auto* honap = new QComboBox(parent);
    for (const char* h : kHonapok) honap->addItem(QString::fromUtf8(h));
    if (tipp) honap->setToolTip(QStringLiteral("Hónap kiválasztása"));
    return honap;
}

shell::sajtextbox* torzsszam_szuro(QWidget* parent, std::string& szoveg, std::function<void()> valtozott) {
    auto* szuro = new shell::sajtextbox(parent);
    szuro->setFormat("!");
    szuro->setInputLength(12);
    szuro->bind(shell::variable(szoveg));
    QObject::connect(szuro, &QLineEdit::textEdited, parent, [&szoveg, valtozott = std::move(valtozott)](const QString& t) {
        szoveg = shell::ss(t.toUpper());
        valtozott();
    });
    return szuro;
}

QPushButton* nyomtatas_gomb(QWidget* parent, const char* felirat, std::function<void()> excelbe) {
    auto* gomb = new QPushButton(QString::fromUtf8(felirat), parent);
    gomb->setToolTip(QStringLiteral("Bérlista nyomtatása"));
    shell::jobb_klikkre(gomb, std::move(excelbe));
    return gomb;
}

std::pair<QPushButton*, QPushButton*> jelolo_gombok(QWidget* parent, JeloloGomb kijelol, JeloloGomb torol,
                                                    std::function<void(bool)> mind) {
    QPushButton* gombok[2];
    const JeloloGomb* leiras[2] = {&kijelol, &torol};
    for (int i = 0; i < 2; ++i) {
        gombok[i] = new QPushButton(QString::fromUtf8(leiras[i]->felirat), parent);
        if (leiras[i]->tipp) gombok[i]->setToolTip(QString::fromUtf8(leiras[i]->tipp));
        QObject::connect(gombok[i], &QPushButton::clicked, parent, [mind, be = i == 0] { mind(be); });
    }
    return {gombok[0], gombok[1]};
}

void tablazatba(shell::Prompter& p, Result<table::Cursor> rows, std::string_view elotag, QWidget* parent) {
    if (!rows) {
        p.message(Ikon::Hiba, "Hiba!", rows.error().message);
        return;
    }
    (void)shell::export_list(std::move(*rows), shell::dated_name(elotag), parent);
}

void osszegsorok_kiemel(shell::GridModel& sorok, const QWidget* ablak, std::function<bool(int)> osszegsor) {
    sorok.set_style([ablak, osszegsor = std::move(osszegsor)](int r, int, int role) -> QVariant {
        if (!osszegsor(r)) return {};
        if (role == Qt::FontRole) {
            QFont f = ablak->font();
            f.setBold(true);
            return f;
        }
        if (role == Qt::BackgroundRole) return QColor(220, 230, 245);
        return {};
    });
}

void menubol(int sugo, bool maximalt, QWidget* parent, const Megnyito& megnyit) {
    shell::Globals& g = shell::globals();
    if (sugo) g.hazon = sugo;
    shell::QtPrompter prompter(parent);
    auto w = megnyit(prompter);
    if (!w) {
        prompter.message(Ikon::Hiba, "Hiba!", w.error().message);
        g.hazon = 1;
        return;
    }
    if (maximalt) (*w)->showMaximized();
    (*w)->exec();
    g.hazon = 1;
}

void add_window(shell::FormRegistry& registry, const std::string& nev, std::function<void(QWidget*)> futtat) {
    registry.add(nev, [futtat = std::move(futtat)](const std::vector<Value>&) {
        futtat(QApplication::activeWindow());
        return Value();
    });
}

ListaAblak::ListaAblak(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato,
                       Qt::WindowFlags f, QWidget* parent)
    : QDialog(parent, f), model_(std::move(model)), p_(p), nyomtato_(std::move(nyomtato)) {
    setModal(true);
    setWindowTitle(QStringLiteral("Bérlista"));
    racs_ = new QTableView(this);
    const auto& oszl = Berlista::oszlopok(model_->fajta());
    std::vector<shell::GridColumn> cols = {{"Nyomtat", "", true, true, true, 60}, {"Név", "", false, true, false, 220}};
    for (const auto& o : oszl) cols.push_back({o.cim, o.ures_ha_nulla ? "999" : "999 999 999", false, true, false, 90});
    Berlista& m = *model_;
    sorok_ = new shell::GridModel(
        cols, [&m] { return int(m.sorok().size()); },
        [&m, &oszl](int r, int c) -> Value {
            const Berlista::Sor& s = m.sorok()[size_t(r)];
            if (c == 0) return Value(s.nyomtat);
            if (c == 1) return Value(s.nev);
            const Decimal& d = s.ertekek[size_t(c - 2)];
            return oszl[size_t(c - 2)].ures_ha_nulla && d.is_zero() ? Value(std::string()) : Value(d);
        },
        [&m](int r, int, const Value& v) -> Status {
            m.pipa(size_t(r), v.type() == ValueType::Logical && v.logical());
            return {};
        },
        racs_);
    shell::GridDelegate::install(racs_, *sorok_);
}

std::pair<QPushButton*, QPushButton*> ListaAblak::jelolo_gombok() {
    auto gombok = lists::jelolo_gombok(this, {"Kij&elöl", "Mindent kijelöl nyomtatásra"},
                                       {"&Töröl", "Minden nyomtatásra kijelölést töröl"}, [this](bool be) {
                                           model_->mind(be);
                                           mutat();
                                       });
    gombok.first->setAutoDefault(false);
    gombok.second->setAutoDefault(false);
    return gombok;
}

void ListaAblak::megjegyzesek(const char* lista, const char* tikett) {
    const char* cimek[2] = {lista, tikett};
    for (int i = 0; i < 2; ++i) {
        megj_[i] = new QCheckBox(QString::fromUtf8(cimek[i]), this);
        megjszoveg_[i] = new QLineEdit(shell::qs(model_->megjegyzes(i + 1)), this);
        megjszoveg_[i]->setMaxLength(250);
        megjszoveg_[i]->setEnabled(false);
        connect(megj_[i], &QCheckBox::toggled, megjszoveg_[i], &QWidget::setEnabled);
        connect(megjszoveg_[i], &QLineEdit::editingFinished, this, &ListaAblak::megjegyzes_ment);
    }
}

QPushButton* ListaAblak::lista_gomb() {
    berlista_ = nyomtatas_gomb(this, "Bérlista &nyomtatás", [this] { excelbe(); });
    berlista_->setAutoDefault(false);
    return berlista_;
}

QPushButton* kilepo_gomb(QDialog* ablak, const char* felirat) {
    auto* b = new QPushButton(QString::fromUtf8(felirat), ablak);
    b->setToolTip(QStringLiteral("Vissza a főmenühöz"));
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, ablak, &QDialog::reject);
    return b;
}

void ListaAblak::kilepes_gomb() { kilepes_ = kilepo_gomb(this); }

void ListaAblak::elrendez(QLayout* fent, QLayout* kozep, std::initializer_list<QWidget*> gombok, QSize meret) {
    auto* all = new QVBoxLayout(this);
    all->addLayout(fent);
    all->addWidget(racs_, 1);
    if (kozep) all->addLayout(kozep);
    all->addLayout(shell::sorba(gombok, {kilepes_}));
    resize(meret);
    mutat();
}

void ListaAblak::mutat() {
    sorok_->reload();
    if (!model_->sorok().empty()) racs_->setCurrentIndex(sorok_->index(0, 0));
}

void ListaAblak::megjegyzes_ment() {
    for (int i = 0; i < 2; ++i)
        if (megjszoveg_[i])
            if (auto st = model_->megjegyzes_be(i + 1, shell::ss(megjszoveg_[i]->text())); !st.ok())
                p_.message(Ikon::Hiba, "Hiba!", st.error().message);
}

void ListaAblak::nyomtat(const Berlista::Nyomtatas& ny) {
    megjegyzes_ment();
    shell::globals().idoszak = shell::honap(model_->honap());
    if (ny.berjegyzek)
        if (auto n = model_->evkozi_napok(); !n) p_.message(Ikon::Hiba, "Hiba!", n.error().message);
    auto st = model_->nyomtat(ny, nyomtato_);
    if (!st.ok() && st.error().kind != ErrorKind::Cancelled) p_.message(Ikon::Hiba, "Hiba!", st.error().message);
    mutat();
    if (ny.berjegyzek) racs_->setFocus();
}

void ListaAblak::closeEvent(QCloseEvent* e) {
    megjegyzes_ment();
    QDialog::closeEvent(e);
}

void ListaAblak::futtat(Berlista::Fajta fajta, int sugo, bool maximalt, const Keszito& keszit, QWidget* parent) {
    QWidget* ablak = nullptr;
    menubol(sugo, maximalt, parent, [&](shell::Prompter& prompter) -> Result<std::unique_ptr<QDialog>> {
        auto m = Berlista::nyit(shell::globals(), prompter, fajta);
        if (!m) return m.error();
        auto w = keszit(std::move(*m), prompter,
                        [&ablak](const std::string& l, table::Cursor& rows, const shell::ListVariables& v,
                                 const shell::Aliases& a) { return shell::print_list(l, rows, v, a, ablak); });
        ablak = w.get();
        return std::unique_ptr<QDialog>(std::move(w));
    });
}

}  // namespace vexo::payroll::lists
