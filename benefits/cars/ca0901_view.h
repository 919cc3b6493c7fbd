#pragma once
// The window of the quarterly company-car returns of 2009-2011 (`0901`, `1001`, `1101`): the
// quarter and lines 01-03 as from 2012, line 04 in thousands, the car counts of the months by
// engine size, "Exportálás ABEV-be", "Kilépés".

#include <filesystem>

#include "benefits/cars/ca0901.h"
#include "benefits/cars/negyedev_view.h"

namespace vexo::benefits::cars {

class ca0901 : public NegyedevAblak<Negyedev09> {
public:
    ca0901(std::filesystem::path konyvek, std::filesystem::path adat, int ev, QWidget* parent = nullptr);
    static void run(QWidget* parent = nullptr);

private:
    Negyedev09 szamit(int q, const std::vector<HoAdat>& rekordok) const override;
    void osszesit() override;
    void exportal(shell::FileDialog& dialog, Date ma) override;
};

}  // namespace vexo::benefits::cars
