#pragma once
// The window of the car month register (`caberbev10`, `caberbev`): the car list, the chosen car's
// months, "Számfejtés", "Cégautó törzs", "Kilépés", "Karton nyomt.", "Módosítás", "Törlés".

#include <QDialog>

#include "benefits/cars/caberbev.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

class caberbev : public QDialog {
public:
    caberbev(Caberbev& model, QWidget* parent = nullptr);
    // Opens the register of the bookkeeping year of the globals and waits.
    static void run(QWidget* parent = nullptr);

    QTableView* autolista() const { return autok_; }
    QTableView* honaplista() const { return honapok_; }
    QPushButton* szamfejtes_gomb() const { return szamf_; }
    QPushButton* torzs_gomb() const { return torzs_; }
    QPushButton* kilepes_gomb() const { return kilepes_; }
    QPushButton* karton_gomb() const { return karton_; }
    QPushButton* modositas_gomb() const { return modositas_; }
    QPushButton* torles_gomb() const { return torles_; }

private:
    void szamfejtes();
    void modositas();
    void torles();
    void torzs();
    void karton();
    void frissit(bool elso = false);
    void hiba(const Status& st);
    int honap_sor() const;

    Caberbev& model_;
    QTableView* autok_;
    QTableView* honapok_;
    shell::GridModel* automodell_;
    shell::GridModel* honapmodell_;
    QPushButton *szamf_, *torzs_, *kilepes_, *karton_, *modositas_, *torles_;
};

}  // namespace vexo::benefits::cars
