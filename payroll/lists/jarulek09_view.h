#pragma once
// The two dialogs of the 2009 payroll list (jarulek09.h): the month and whether the previous
// month's contributions were paid ("Hónap megadása"), and, when paid in part, the payments per
// tax type ("Előző havi járulékok megfizetései"). Both answer through `honapatad` and
// `befizstatusz` of the globals, which the menu's chain reads.

#include <QDialog>
#include <memory>

#include "payroll/lists/jarulek09.h"
#include "shell/ablakelemek.h"
#include "shell/prompter.h"

namespace vexo::payroll::lists {

class honapbekerbertik : public QDialog {
public:
    honapbekerbertik(shell::Prompter& p, QWidget* parent = nullptr);
    QListWidget* honapok() const { return honapok_; }
    QButtonGroup* statusz() const { return statusz_; }
    QWidget* opciok() const { return opciok_; }
    QPushButton* tovabb() const { return tovabb_; }
    void tovabb_gomb();
    // "Mégsem" and Esc: no month.
    void reject() override;

private:
    shell::Prompter& p_;
    QListWidget* honapok_;
    QButtonGroup* statusz_;
    QWidget* opciok_;
    QPushButton *tovabb_, *megsem_;
};

class berlistseged : public QDialog {
public:
    // `u` gathers the faults of the model's template and fill (the model keeps it).
    berlistseged(std::unique_ptr<Megfizetes> model, Uzenetek& u, shell::Prompter& p, QWidget* parent = nullptr);
    Megfizetes& model() { return *model_; }
    QTableView* racs() const { return racs_; }
    QCheckBox* osszes() const { return osszes_; }
    QPushButton* feltoltes() const { return feltolt_; }
    QPushButton* tovabb() const { return tovabb_; }
    static void run(QWidget* parent = nullptr);
    // "Kilépés" and Esc: the payments are not applied.
    void reject() override;

private:
    void mutat();
    void hiba(const Status& st);
    void uzenetek();

    std::unique_ptr<Megfizetes> model_;
    shell::Prompter& p_;
    Uzenetek& u_;
    size_t kiadott_ = 0;
    std::vector<const Megfizetes::Sor*> sorok_;
    QTableView* racs_;
    shell::GridModel* grid_;
    QCheckBox* osszes_;
    QPushButton *feltolt_, *szaz_, *torol_, *tovabb_, *kilepes_;
};

void register_jarulek09(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
