#pragma once
// The window of the day sheets `alkmvbev10` and `alkmvbev` over the frame's model.

#include <QDialog>

#include <array>

#include "benefits/casual/napbev.h"
#include "shell/ablakelemek.h"

namespace vexo::benefits::casual {

class napbev : public QDialog {
public:
    napbev(Napbev& model, shell::Workspace& ws, QWidget* parent = nullptr);

    shell::sajtextbox* jov_mezo(int nap) const { return jov_[size_t(nap - 1)]; }
    shell::sajtextbox* belyeg_mezo(int nap) const { return belyeg_[size_t(nap - 1)]; }
    shell::sajtextbox* ora_mezo(int nap) const { return ora_[size_t(nap - 1)]; }
    QLabel* osszjov() const { return osszjov_; }

    void reject() override;  // "Mégsem", Esc and the close box

private:
    void mutat();
    void valasz(const Napbev::Valasz& v, QLineEdit* mezo);
    void mentes();
    void bevallas();

    Napbev& m_;
    shell::Workspace& ws_;
    std::array<shell::sajtextbox*, kNapok> jov_{}, belyeg_{}, ora_{};
    QLabel *osszjov_ = nullptr, *osszbelyeg_ = nullptr, *ossznap_ = nullptr, *osszora_ = nullptr;
    bool kesz_ = false;
};

}  // namespace vexo::benefits::casual
