#pragma once
// The window of `alkmveveso`: the year's rows and totals.

#include <QDialog>

#include "benefits/casual/alkmveveso.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::casual {

class alkmveveso_ablak : public QDialog {
public:
    explicit alkmveveso_ablak(const EvesOsszesito& o, QWidget* parent = nullptr);
    static void run(QWidget* parent);
    QTableWidget* racs() const { return racs_; }
    QLineEdit* osszjov() const { return osszjov_; }

private:
    void nyomtatas();
    void exportal();

    EvesOsszesito o_;
    QTableWidget* racs_ = nullptr;
    QLineEdit* osszjov_ = nullptr;
};

}  // namespace vexo::benefits::casual
