#include "pension/ablakreszek.h"

#include <QComboBox>
#include <QLabel>

#include "payroll/lists/listaablak.h"

namespace vexo::pension {

HonapSor honap_sor(QWidget* ablak, bool tipp, std::function<void(int)> valasztva) {
    QComboBox* lista = payroll::lists::honap_lista(ablak, tipp);
    lista->setObjectName("honap");
    QObject::connect(lista, &QComboBox::activated, ablak, [lista, valasztva = std::move(valasztva)](int i) {
        valasztva(i + 1);
        lista->setFocus();
    });
    auto* cimke = new QLabel(QStringLiteral("&Hónap:"), ablak);
    cimke->setBuddy(lista);
    return {lista, cimke};
}

}  // namespace vexo::pension
