#pragma once
// The windows of company phones and representation: the month register (`telberbev11`,
// `telberbev10`, `telberbev`, `repiberbev12`) and the month's computation (`telberb11`,
// `telberb10`, `telberb09`, `telberb06`, `repiberb12`).

#include <QDialog>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "benefits/cars/telberb.h"
#include "benefits/cars/repigyujt.h"
#include "benefits/cars/telberbev.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::cars {

class telberb : public QDialog {
public:
    telberb(Telberb& model, QWidget* parent = nullptr);
    // Opens the month's computation and waits; true when the month was stored.
    static bool run(const TelberbArg& arg, QWidget* parent = nullptr);
    shell::sajtextbox* box(const std::string& mezo) const;
    QPushButton* mentes_gomb() const { return mentes_; }
    QPushButton* megsem_gomb() const { return megsem_; }

private:
    void frissit();
    shell::sajtextbox* doboz(const std::string& mezo, bool szoveg = false);
    QLabel* sorcimke(const std::string& n, QWidget* nev);
    void regi(QGridLayout* r);
    void szamlak(QGridLayout* r, int& sor);
    void also_fej(QGridLayout* r, int& sor);
    void gombok(QVBoxLayout* all);
    Telberb& model_;
    std::map<std::string, shell::sajtextbox*> boxes_;
    std::vector<std::shared_ptr<shell::ControlSource>> forrasok_;
    QPushButton *mentes_, *megsem_;
    bool mentve_ = false;
};

// `telberrepi12`, the collected representation lines with their ticks: "Mentés" hands back the
// ticked total, "Kilépés" nothing, "Nyomtatás" prints the ticked rows with the month of the
// current row as the period.
class telberrepi12 : public QDialog {
public:
    telberrepi12(std::vector<RepiSor>& sorok, QWidget* parent = nullptr);
    // The ticked total after "Mentés"; nothing after "Kilépés".
    static std::optional<Decimal> run(std::vector<RepiSor>& sorok, QWidget* parent = nullptr);
    shell::GridModel* racs() const { return modell_; }
    QPushButton* mentes_gomb() const { return mentes_; }
    QPushButton* kilepes_gomb() const { return kilepes_; }
    QPushButton* nyomtatas_gomb() const { return nyomtat_; }

private:
    void nyomtat();
    std::vector<RepiSor>& sorok_;
    QTableView* lista_;
    shell::GridModel* modell_;
    QLabel* osszes_;
    QPushButton *mentes_, *kilepes_, *nyomtat_;
    std::optional<Decimal> eredmeny_;
};

class telberbev : public QDialog {
public:
    telberbev(Telberbev& model, QWidget* parent = nullptr);
    // The register `nev` of the globals' books and waits.
    static void run(std::string_view nev, QWidget* parent = nullptr);
    QTableView* lista() const { return lista_; }
    QPushButton* rogzites_gomb() const { return rogzit_; }
    QPushButton* modositas_gomb() const { return modosit_; }
    QPushButton* torles_gomb() const { return torol_; }
    QPushButton* kilepes_gomb() const { return kilep_; }
    // Opens the computation of the month (the view's "Adatrögzítés" after the month dialog).
    void nyit(int ho);

private:
    void gombok();
    Telberbev& model_;
    QTableView* lista_;
    shell::GridModel* modell_;
    QPushButton *rogzit_, *modosit_, *torol_, *nyomtat_, *kilep_;
};

}  // namespace vexo::benefits::cars
