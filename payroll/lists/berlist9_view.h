#pragma once
// The windows of the 2009 payroll list `berlist9` and of the older list `berlista`, both
// "Bérlista" over the list model of berlista.h with their own amount columns.

#include <QDialog>
#include <memory>

#include "payroll/lists/berlista.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vexo::shell {
class FormRegistry;
class GridModel;
}  // namespace vexo::shell

namespace vexo::payroll::lists {

// The grid of a list: the tick, the name and the kind's amount columns.
shell::GridModel* lista_racs(Berlista& model, QTableView* racs);

// The 2009 list of the month chosen before it opened (`honapatad`): payslips with the previous
// month's contribution payments, the list, the month's export.
class berlist9 : public QDialog {
public:
    berlist9(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    Berlista& model() { return *model_; }
    QTableView* racs() const { return racs_; }
    QPushButton* bertikett() const { return bertikett_; }
    QPushButton* berlista() const { return berlista_; }
    QPushButton* kilepes() const { return kilepes_; }
    void excelbe();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mutat();
    void nyomtat(bool tikett);
    void megjegyzes_ment();

    std::unique_ptr<Berlista> model_;
    shell::Prompter& p_;
    Berlista::Nyomtato nyomtato_;
    QTableView* racs_;
    shell::GridModel* sorok_;
    QCheckBox* megj_[2];
    QLineEdit* megjszoveg_[2];
    QPushButton *bertikett_, *berlista_, *kilepes_;
};

// The older list over the payroll table of `hovab`: month, ticks, "Nyomtatás".
class berlista : public QDialog {
public:
    berlista(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    Berlista& model() { return *model_; }
    QComboBox* honap() const { return honap_; }
    QTableView* racs() const { return racs_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* kilepes() const { return kilepes_; }

private:
    void mutat();
    void nyomtat();

    std::unique_ptr<Berlista> model_;
    shell::Prompter& p_;
    Berlista::Nyomtato nyomtato_;
    QComboBox* honap_;
    QTableView* racs_;
    shell::GridModel* sorok_;
    QPushButton *nyomtatas_, *kilepes_;
};

void register_berlist9(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
