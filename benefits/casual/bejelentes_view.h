#pragma once
// The window of the registrations `10t1042e` and `10t1041e` over the frame's model.

#include <QDialog>

#include "benefits/casual/bejelentes.h"
#include "shell/ablakelemek.h"
#include "shell/formregistry.h"

namespace vexo::benefits::casual {

class bejelentes : public QDialog {
public:
    bejelentes(Bejelentes& model, QWidget* parent = nullptr);

    // For tests.
    QTableWidget* racs() const { return racs_; }
    QLineEdit* datum() const { return datum_; }
    QSpinBox* ablak() const { return ablak_; }
    Date bejdat() const;
    void feltoltes();

private:
    void mutat();
    void cella(QTableWidgetItem* it);
    void nyomtatas();
    void exportalas();

    Bejelentes& m_;
    QLineEdit* datum_ = nullptr;
    QSpinBox* ablak_ = nullptr;
    QTableWidget* racs_ = nullptr;
    bool tolt_ = false;
};

void register_registration_forms(shell::FormRegistry& registry);

}  // namespace vexo::benefits::casual
