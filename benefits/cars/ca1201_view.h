#pragma once
// The window of the quarterly company-car tax return from 2012 (`1201`): the quarter, lines 01-03
// by month and for the quarter, the grid of counts and amounts, "Exportálás ÁNYK-ba", "Kilépés".

#include <filesystem>
#include <vector>

#include "benefits/cars/ca1201.h"
#include "benefits/cars/negyedev_view.h"

namespace vexo::benefits::cars {

class ca1201 : public NegyedevAblak<Negyedev> {
public:
    ca1201(std::filesystem::path konyvek, std::filesystem::path adat, int ev, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

    shell::GridModel* racs() const { return racsmodell_; }

private:
    Negyedev szamit(int q, const std::vector<HoAdat>& rekordok) const override;
    void osszesit() override;
    void exportal(shell::FileDialog& dialog, Date ma) override;
    void frissit() override;

    std::vector<SablonSor> sablonsorok_;
    QTableView* racs_;
    shell::GridModel* racsmodell_ = nullptr;
};

}  // namespace vexo::benefits::cars
