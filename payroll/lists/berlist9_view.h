#pragma once
// The windows of the 2009 payroll list `berlist9` and of the older list `berlista`, both
// "Bérlista" over the list model of berlista.h with their own amount columns.

#include <memory>

#include "payroll/lists/listaablak.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

// The 2009 list of the month chosen before it opened (`honapatad`): payslips with the previous
// month's contribution payments, the list, the month's export.
class berlist9 : public ListaAblak {
public:
    berlist9(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    QPushButton* bertikett() const { return bertikett_; }
    QPushButton* berlista() const { return berlista_; }
    void excelbe() override;

private:
    void nyomtat_tikett(bool tikett);
    QPushButton* bertikett_;
};

// The older list over the payroll table of `hovab`: month, ticks, "Nyomtatás".
class berlista : public ListaAblak {
public:
    berlista(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    QComboBox* honap() const { return honap_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }

private:
    QComboBox* honap_;
    QPushButton* nyomtatas_;
};

void register_berlist9(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
