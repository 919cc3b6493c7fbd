#pragma once
// The window of the transfer list "Utalás lista" (utalas.h), the export chooser `electraval`
// and the header dialogs of the two exports, `electrafejlec` (single transfers) and
// `electrafejleccs` (group transfers, with the sender code).

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "payroll/lists/utalas.h"
#include "shell/ablakelemek.h"

namespace vexo::payroll::lists {

// "Electra adatok": the sender's values, a blank field keeping the value given. False on
// "Mégsem" (`electramegse`).
class electrafejlec : public QDialog {
public:
    electrafejlec(ElectraFejlec& f, bool csoportos, QWidget* parent = nullptr);
    static bool run(ElectraFejlec& f, bool csoportos, QWidget* parent);
    shell::sajtextbox* nev() const { return nev_; }
    shell::sajtextbox* bank() const { return bank_; }
    shell::sajtextbox* kod() const { return kod_; }  // null for single transfers
    QPushButton* tovabb() const { return tovabb_; }

private:
    void atvesz();
    ElectraFejlec& f_;
    shell::sajtextbox *nev_, *bank_, *kod_ = nullptr;
    shell::datumbev* erteknap_;
    QPushButton *tovabb_, *megsem_;
};

// `electraval`: 1 single transfers, 2 group transfer, 0 cancelled.
int electraval(shell::Prompter& p);

class berutlist : public QDialog {
public:
    // The dialogs the exports ask through (scripted in tests).
    struct Parbeszedek {
        shell::Prompter* prompter = nullptr;
        shell::FileDialog* fajl = nullptr;
        std::function<bool(ElectraFejlec&, bool csoportos)> fejlec;
        std::function<Date()> ma;
        std::function<DateTime()> most;
    };
    berutlist(std::unique_ptr<Utalas> model, Parbeszedek p, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    Utalas& model() { return *model_; }
    QComboBox* honap() const { return honap_; }
    shell::sajtextbox* szuro() const { return szuro_; }
    QCheckBox* euszj() const { return euszj_; }
    QTableView* racs() const { return racs_; }
    QPushButton* nyomtatas() const { return nyomtatas_; }
    QPushButton* electra() const { return electra_; }
    QPushButton* kijelol() const { return kijelol_; }
    QPushButton* torol() const { return torol_; }
    QPushButton* kilepes() const { return kilepes_; }

    void export_electra(ElectraTipus t);

private:
    void tolt();
    void nyomtat();
    void excelbe();
    void mutat(std::optional<size_t> sor = std::nullopt);

    std::unique_ptr<Utalas> model_;
    Parbeszedek p_;
    QComboBox* honap_;
    shell::sajtextbox* szuro_;
    QCheckBox* euszj_;
    QTableView* racs_;
    shell::GridModel* sorok_;
    QPushButton *nyomtatas_, *electra_, *kijelol_, *torol_, *kilepes_;
    std::string szuro_szoveg_;
};

void register_berutlist(shell::FormRegistry& registry);

}  // namespace vexo::payroll::lists
