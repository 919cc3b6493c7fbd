#pragma once
// The window of the monthly payroll list and payslips "Bérlista" (berlista.h).

#include <QDialog>
#include <memory>

#include "payroll/lists/listaablak.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

class berlist2 : public ListaAblak {
public:
    // `nyomtato` prints (the program's list printing, or a test's).
    berlist2(std::unique_ptr<Berlista> model, shell::Prompter& p, Berlista::Nyomtato nyomtato,
             QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    QComboBox* honap() const { return honap_; }
    shell::sajtextbox* szuro() const { return szuro_; }
    QCheckBox* szocado() const { return szocado_; }
    QCheckBox* egyedi(int melyik) const { return egyedi_[melyik]; }  // 0 payslips, 1 list
    QLineEdit* cim(int melyik) const { return cim_[melyik]; }
    QPushButton* berjegyzek() const { return berjegyzek_; }
    QPushButton* berlista() const { return berlista_; }

protected:
    void excelbe() override;

private:
    void nyomtat_berjegyzek();
    void nyomtat_berlista();

    QComboBox *honap_, *naptar_, *szabadsag_;
    shell::sajtextbox* szuro_;
    std::string szuro_szoveg_;
    QCheckBox *szocado_, *egyedi_[2];
    QLineEdit* cim_[2];
    QPushButton* berjegyzek_;
};

void register_berlist2(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
