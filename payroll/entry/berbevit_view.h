#pragma once
// The windows of the legacy hand entry (berbevit.h): the list `berbevit` and the month entry
// `berbe` over it. Controls carry object names for the tests.

#include <QDialog>
#include <map>
#include <string>

#include "payroll/entry/berbevit.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;

namespace vexo::shell {
class FormRegistry;
class KodlistaModel;
class sajtextbox;
}  // namespace vexo::shell

namespace vexo::payroll::entry {

class berbe : public QDialog {
public:
    explicit berbe(Berbevit& model, QWidget* parent = nullptr);
    shell::sajtextbox* box(const std::string& field) const;
    QPushButton* button(const char* name) const;
    QComboBox* honap() const { return honap_; }

protected:
    void reject() override;  // "Vissza" (Esc) while browsing; "Mégsem" while editing

private:
    void mutat(const std::string& kiveve = {});

    Berbevit& m_;
    QComboBox* honap_;
    std::map<std::string, shell::sajtextbox*, std::less<>> boxes_;
};

class berbevit : public QDialog {
public:
    explicit berbevit(Berbevit& model, QWidget* parent = nullptr);
    QPushButton* button(const char* name) const;
    QTableView* lista() const { return lista_; }
    QTableWidget* honapok() const { return honapok_; }

    static void run(QWidget* parent = nullptr);

private:
    void mutat();

    Berbevit& m_;
    shell::KodlistaModel* model_;
    QTableView* lista_;
    QTableWidget* honapok_;
};

// "berbevit" by name (nothing in the program opens it).
void register_berbevit(shell::FormRegistry& registry);

}  // namespace vexo::payroll::entry
