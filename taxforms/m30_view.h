#pragma once
// The window of the annual income certificate "21M30": maximised and scrolling, its two pages on
// tabs (the active tab's caption in bold; page 1 puts the focus on the employer's name), every
// field bound to the form record, and the buttons "Kilépés" (Esc), "Feltölt", "Nyomtatási kép"
// (always the preview), "21M30 exp.", "21SZJA exp." and "Nyomtatás" (the default; always
// straight to the printer). Leaving the brought-in mark with another value than "I" or "N" tells
// so, sets "N" and keeps the focus there. When a button gets the focus the window scrolls back
// to its top.
//
// `m30_2004` in the form registry runs in the print list's workspace: on screen for one
// employee, or, in a group print, filled and printed without a window.

#include <QDialog>
#include <memory>
#include <string>

#include "shell/abevexport.h"
#include "shell/fieldsource.h"
#include "shell/formregistry.h"
#include "taxforms/kotes_view.h"
#include "taxforms/m30.h"

class QPushButton;
class QScrollArea;
class QTabWidget;

namespace vexo::taxforms {

class M30Ablak : public QDialog {
public:
    M30Ablak(std::unique_ptr<M30> model, shell::AbevBeallitas abev, QWidget* parent = nullptr);
    ~M30Ablak() override;

    M30& model() { return *model_; }
    QWidget* control(std::string_view nev) const;
    QPushButton* gomb(std::string_view nev) const;  // "kilepes", "feltolt", "kep", "m30exp", "szjaexp", "nyomtatas"
    QTabWidget* lapok() const { return lapok_; }
    QScrollArea* gorgeto() const { return scroll_; }
    const KotesEredmeny& kotes() const { return kotes_; }

    void feltolt();
    void nyomtat(bool kep);
    void exportal(bool szja);
    void frissit();
    // Prints (both ways) to this PDF file instead, and asks for export files through this
    // dialog (tests).
    void set_pdf(std::string path) { pdf_ = std::move(path); }
    void set_dialog(shell::FileDialog* d) { dialog_ = d; }

protected:
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void epit();
    void hiba(const Error& e);

    std::unique_ptr<M30> model_;
    shell::AbevBeallitas abev_;
    std::unique_ptr<shell::CursorFields> fields_;
    KotesEredmeny kotes_;
    QScrollArea* scroll_ = nullptr;
    QTabWidget* lapok_ = nullptr;
    std::vector<QPushButton*> gombok_;
    std::string pdf_;
    shell::FileDialog* dialog_ = nullptr;
    bool kilep_ = false;
};

// The relationship picker `jogviszonykiv` over the person's rows: the employee multi-select's
// grid (the window the registers set, over the active window), the rows ticked as given, at most
// 20 ticks. True after "Tovább".
bool jogviszonykiv(const std::vector<payroll::AlkSor>& sorok, payroll::Kijeloles& kij);

void register_m30(shell::FormRegistry& registry);

}  // namespace vexo::taxforms
