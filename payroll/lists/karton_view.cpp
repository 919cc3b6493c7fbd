#include "payroll/lists/karton_view.h"

#include <QApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "cashbook/nyomtato.h"
#include "payroll/lists/evek.h"
#include "payroll/lists/ido.h"
#include "payroll/lists/listaablak.h"
#include "platform/report/print.h"
#include "payroll/lists/honapok.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/gridmodel.h"
#include "shell/helpers.h"
#include "shell/helpform.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "shell/sajcontrol.h"
#include "shell/sorba.h"
#include "shell/workspace.h"

namespace vexo::payroll::lists {

using shell::Ikon;

berkarton12::berkarton12(std::string nev, std::vector<Sor> sorok, const std::string& hiany, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint),
      nev_(std::move(nev)),
      sorok_(std::move(sorok)) {
    setModal(true);
    setObjectName("berkarton12");
    setWindowTitle(QStringLiteral("Bérkarton"));
    shell::set_help_topic(this, 26);
    auto* cim = new QLabel(shell::qs(nev_), this);
    QFont f = cim->font();
    f.setBold(true);
    cim->setFont(f);
    racs_ = new QTableView(this);
    std::vector<shell::GridColumn> oszlopok = {{"Megnevezés", "", false, true, false, 260},
                                               {"", "999.99%", false, true, false, 60}};
    for (const char* h : kHonapok) oszlopok.push_back({h, "999 999 999", false, true, false, 85});
    oszlopok.push_back({"ÖSSZESEN", "999 999 999", false, true, false, 100});
    modell_ = new shell::GridModel(
        oszlopok, [this] { return int(sorok_.size()); },
        [this](int r, int c) -> Value {
            const Sor& s = sorok_[size_t(r)];
            if (c == 0) return Value(s.megnev);
            if (c == 1) return s.szazalek.is_zero() ? Value(std::string()) : Value(s.szazalek);
            return c < 14 ? Value(s.h[size_t(c - 2)]) : Value(s.osszeg);
        },
        {}, racs_);
    modell_->set_read_only(true);
    osszegsorok_kiemel(*modell_, this, [this](int r) { return sorok_[size_t(r)].osszegsor; });
    shell::GridDelegate::install(racs_, *modell_);
    nyomtatas_ = new QPushButton(QStringLiteral("&Nyomtatás"), this);
    nyomtatas_->setDefault(true);
    kilepes_ = new QPushButton(QStringLiteral("&Kilépés"), this);
    kilepes_->setAutoDefault(false);
    connect(nyomtatas_, &QPushButton::clicked, this, &berkarton12::nyomtat);
    connect(kilepes_, &QPushButton::clicked, this, &QDialog::reject);
    auto* gombok = shell::sorba({}, {nyomtatas_, kilepes_});
    hiany_ = shell::notice_label(hiany, this);
    auto* all = new QVBoxLayout(this);
    all->addWidget(cim);
    all->addWidget(hiany_);
    all->addWidget(racs_, 1);
    all->addLayout(gombok);
    resize(1300, 650);
    if (!sorok_.empty()) racs_->setCurrentIndex(modell_->index(0, 0));
}

Result<table::Cursor> berkarton12::munkatabla() const { return lists::munkatabla(sorok_); }

void berkarton12::nyomtat() {
    cashbook::NyomtatoLeiras l;
    l.formatumok = {"Bérkarton", "Bérkarton címsorokkal"};
    l.hatterszin = true;
    l.nyomtat = [this](int valasztas, const report::PrintJob& munka) -> Status {
        auto rows = munkatabla();
        if (!rows) return rows.error();
        shell::globals().idoszak = shell::honap(1);
        shell::ListVariables v({{"idoszak", Value(shell::honap(1))}, {"dolgozonev", Value(nev_)}});
        return shell::print_list_to(munka, valasztas == 1 ? "berkart13c" : "berkart13", *rows, v, {});
    };
    l.exportal = [this](int) {
        auto rows = munkatabla();
        if (!rows) {
            shell::control_prompter().message(Ikon::Hiba, "Hiba!", rows.error().message);
            return;
        }
        (void)shell::export_list(std::move(*rows), shell::dated_name("bérkarton_" + shell::text::trim(nev_)), this);
    };
    cashbook::nyomtato::run(std::move(l), this);
}

Status berkarton12::nyomtat_azonnal() {
    shell::Globals& g = shell::globals();
    g.datnyomtat = report::stamp_text(most(), true, true);
    auto rows = munkatabla();
    if (!rows) return rows.error();
    shell::ListVariables v({{"idoszak", Value(shell::honap(1))}, {"dolgozonev", Value(nev_)}});
    report::PrintJob munka;
    munka.destination = report::Destination::Printer;
    munka.parent = this;
    munka.own_stamp = true;  // date and time whatever the stamp switches
    return shell::print_list_to(munka, "berkart13", *rows, v, {});
}

bool berkarton12::run(const Decimal& sorsz, const std::string& nev, QWidget* parent) {
    shell::Globals& g = shell::globals();
    shell::Prompter& p = shell::control_prompter();
    auto f = Forrasok::nyit(g.ktar, g.ev, osszesito_beallitas(Osszesito::Karton, g.ev) + ".dbf");
    if (!f) {
        p.message(Ikon::Hiba, "Hiba!", f.error().message);
        return false;
    }
    Uzenetek u;
    auto sorok = karton(*f, sorsz, sablon(Osszesito::Karton, g.ev) + ".dbf", u);
    if (!sorok) {
        p.message(Ikon::Hiba, "Hiba!", sorok.error().message);
        return false;
    }
    for (const auto& m : u.sorok()) p.message(Ikon::Figyelmeztetes, "Figyelem!", m);
    berkarton12 w(nev, std::move(*sorok), u.hiany(), parent);
    if (g.bercsopnyom) {
        auto st = w.nyomtat_azonnal();
        if (st.ok()) return true;
        if (st.error().kind != ErrorKind::Cancelled) p.message(Ikon::Hiba, "Hiba!", st.error().message);
        return false;
    }
    if (g.bx[3]) w.showMaximized();
    w.exec();
    return true;
}

void register_berkarton12(shell::FormRegistry& registry) {
    registry.add_in_workspace("berkarton12", [](shell::Workspace* hivo, const std::vector<Value>&) {
        // The employee the caller's employee table stands on.
        Decimal sorsz;
        std::string nev;
        if (hivo) {
            if (auto e = expr::Expression::compile("alkalm.sorsz", hivo->scope()))
                if (auto v = e->evaluate(); v && v->is_numeric()) sorsz = v->as_decimal();
            if (auto e = expr::Expression::compile("alkalm.nev", hivo->scope()))
                if (auto v = e->evaluate(); v && v->is_text()) nev = shell::text::trim(v->text());
        }
        // A group print that could not print the card ends there (the user has been told why).
        const bool ok = berkarton12::run(sorsz, nev, QApplication::activeWindow());
        return ok ? Value() : Value(false);
    });
}

}  // namespace vexo::payroll::lists
