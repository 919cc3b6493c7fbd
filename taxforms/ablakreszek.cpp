#include "taxforms/ablakreszek.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QLabel>

namespace vexo::taxforms {

QComboBox* honap_sor(QWidget* ablak, QBoxLayout* sor, std::string (*nev)(int)) {
    auto* cimke = new QLabel("&Hónap:", ablak);
    auto* honap = new QComboBox(ablak);
    honap->setObjectName("honap");
    for (int i = 1; i <= 12; ++i) honap->addItem(QString::fromStdString(nev(i)), i);
    cimke->setBuddy(honap);
    sor->addWidget(cimke);
    sor->addWidget(honap);
    return honap;
}

}  // namespace vexo::taxforms
