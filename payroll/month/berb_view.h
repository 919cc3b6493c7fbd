#pragma once
// The payroll month form on screen (`berb2011` .. `berb2014`): the nine pages in frame order
// ("Jelenlétek", "Jövedelem", "Béren kívüli", "Levont járulékok", "Munkaadó járulékai", "SZJA",
// "Külön ad. jöv", "Letiltás", "Kifizetett bér"), the name, base-wage, gross, deductions and net
// boxes above them and the form's buttons below. Every box is bound to the model (berb.h): a
// number box hands each keystroke to it, a box left runs its check, the pages show the model
// again after every change. The pages are the year's page data (berb_pages.h); the year's
// differences are there and in the model, the view only lays them out and reads the states.

#include <QDialog>
#include <map>
#include <string>
#include <vector>

#include "payroll/month/berb.h"
#include "shell/formregistry.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vexo::shell {
class sajtextbox;
class sajcheckbox;
}

namespace vexo::payroll {

struct PageSpec;

class berb : public QDialog {
public:
    explicit berb(Berb& model, QWidget* parent = nullptr);
    // Opens the form `form` (the row's `berb`, or a form of the year with rules of its own,
    // "berb2010_1") of the year's row `ev` in `mode` on the process-wide `n` and `honapx` and waits.
    static void run(const years::Ev& ev, std::string_view form, int mode, QWidget* parent = nullptr);
    // The form of the years to 2001 viewing the month of the books of `ev` (the pension-fund
    // payment list).
    static void run_view_2001(const years::Ev& ev, QWidget* parent = nullptr);
    // The dialogs the form opens, over `parent`.
    // The dialogs of the program; `attendance_form` the year's attendance dialog.
    static BerbHivasok hivasok(QWidget* parent, std::string_view attendance_form = "jelenlet09");

    Berb& model() { return model_; }
    QTabWidget* pages() const { return pages_; }
    shell::sajtextbox* box(const std::string& field) const;
    QPushButton* button(const std::string& name) const;
    QLabel* wait_line() const { return wait_; }

    void accept() override;
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Bound {
        shell::sajtextbox* box;
        std::string field;
        bool entry;  // a box the user types into (else a display)
    };
    // What each box held as the user entered it.
    std::map<shell::sajtextbox*, Value> entered_;
    QWidget* make_page(const PageSpec& spec);
    // A button of the pages or of the form's row pressed: the model's button, then the page and
    // the box it wants.
    void pressed(const std::string& name);
    void after_press();
    shell::sajtextbox* add_box(QWidget* parent, const std::string& field, const std::string& mask, bool entry,
                               int width = 100);
    QPushButton* add_picker(QWidget* parent, const std::string& field);
    QPushButton* add_button(const std::string& name, const QString& caption, QWidget* parent);
    void refresh();
    void show_periods();
    void page_shown(int index);
    void typed(const Bound& b);
    bool saving(bool declaration);

    Berb& model_;
    QTabWidget* pages_ = nullptr;
    QLabel* wait_ = nullptr;
    QLabel* wage_label_ = nullptr;
    QTableWidget* periods_ = nullptr;
    std::vector<Bound> bound_;
    std::vector<std::pair<shell::sajcheckbox*, std::string>> checks_;
    std::map<std::string, QPushButton*> buttons_;
    std::map<std::string, std::vector<QWidget*>> shown_;  // controls the model shows and hides, by its names
    bool closing_ = false;
};

// "berb2011" to "berb2014" (the mode as their argument) and the pension-ceiling dialog
// "nyjfhat" by name.
void register_month_forms(shell::FormRegistry& registry);

}  // namespace vexo::payroll
