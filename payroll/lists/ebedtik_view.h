#pragma once
// The window of the fringe-benefit list "Étkezési utalvány lista" (ebedtik.h).

#include <QDialog>
#include <functional>
#include <memory>

#include "payroll/lists/ebedtik.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

class ebedtik : public QDialog {
public:
    // `jogcimkiv` opens the pay-title picker with categories 4 and 5 (blanks for a cancel).
    ebedtik(std::unique_ptr<Ebedtik> model, shell::Prompter& p, std::function<std::string()> jogcimkiv,
            QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    Ebedtik& model() { return *model_; }
    QComboBox* honap() const { return honap_; }
    shell::sajtextbox* kod() const { return kod_; }
    shell::sajtextbox* fejlec() const { return fejlec_; }
    shell::sajtextbox* szuro() const { return szuro_; }
    QTableView* racs() const { return racs_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* kijelol() const { return kijelol_; }
    QPushButton* torol() const { return torol_; }
    QPushButton* kilepes() const { return kilepes_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void mutat();
    void valaszt();
    void nyomtat();
    void excelbe();

    std::unique_ptr<Ebedtik> model_;
    shell::Prompter& p_;
    std::function<std::string()> jogcimkiv_;
    QComboBox* honap_;
    shell::sajtextbox *kod_, *fejlec_, *szuro_;
    QLabel* kodnev_;
    QPushButton* valaszt_;
    QTableView* racs_;
    shell::GridModel* sorok_;
    QPushButton *nyomtatas_, *kijelol_, *torol_, *kilepes_;
    std::string kod_szoveg_, szuro_szoveg_;
    std::shared_ptr<shell::ControlSource> kod_src_, fejlec_src_;
};

void register_ebedtik(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
