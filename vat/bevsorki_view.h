#pragma once
// The window of `bevsorki` (the rules are bevsorki.h): the offered rows with their names, the
// search box, "Kiválaszt" (Enter, or a double click on a row) and "Mégsem".

#include <QDialog>

#include "platform/core/value.h"
#include "vat/bevsorki.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace vexo::vat {

class bevsorki : public QDialog {
public:
    bevsorki(const Bevsorki& model, QWidget* parent = nullptr);
    // Opens the picker on afabeval.dbf of the data folder; its result is `n1`.
    static Value run(QWidget* parent = nullptr);

    QListWidget* lista() const { return lista_; }
    QLineEdit* kereso() const { return kereso_; }
    QPushButton* kivalaszt() const { return kivalaszt_; }
    QPushButton* megsem() const { return megsem_; }

private:
    void keres();
    void valaszt();
    const Bevsorki& m_;
    QListWidget* lista_;
    QLineEdit* kereso_;
    QPushButton *kivalaszt_, *megsem_;
};

}  // namespace vexo::vat
