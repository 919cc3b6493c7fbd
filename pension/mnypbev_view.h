#pragma once
// The window of the employees' fund return (mnypbev.h), "Magánnyugdíjpénztári bevallás": the
// month list, the page of the return (the funds, the current fund's fields, the member grid) and
// the employer's page, the prints and, in the return of 2006, the file set and the group dialog.

#include <QDialog>
#include <memory>
#include <vector>

#include "pension/mnypbev.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace vexo::shell {
class Adathordozo;
class FileDialog;
class ControlSource;
class FormRegistry;
class GridModel;
class sajtextbox;
}  // namespace vexo::shell

namespace vexo::pension {

class mnypbev_ablak : public QDialog {
public:
    // What the window asks besides the model's questions: the place of the file set.
    struct Eszkozok {
        shell::FileDialog* fajlok = nullptr;
        shell::Adathordozo* hordozo = nullptr;
        std::function<std::vector<std::filesystem::path>()> helyek;
    };
    mnypbev_ablak(std::unique_ptr<Mnypbev> model, Eszkozok e, QWidget* parent = nullptr);
    ~mnypbev_ablak() override;
    // Opens the return of the year from the menu.
    static void run(const Valtozat& v, QWidget* parent);

    Mnypbev& model() { return *m_; }
    QComboBox* honap() const { return honap_; }
    QTableView* penztarak() const { return penztarak_; }
    QTableView* tagok() const { return tagok_; }
    QTabWidget* lapok() const { return lapok_; }
    QPushButton* gomb(const char* nev) const;
    // Every view drawn again from the model.
    void frissit();

private:
    void penztar_valasztva();
    void tag_cella_kesz(int sor, int oszlop);
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

    std::unique_ptr<Mnypbev> m_;
    Eszkozok e_;
    QComboBox* honap_;
    QTabWidget* lapok_;
    QTableView* penztarak_;
    QTableView* tagok_;
    shell::GridModel* penztar_modell_;
    shell::GridModel* tag_modell_;
    QLabel* jelzes_;
    std::vector<std::string> tag_mezok_;
    std::vector<shell::sajtextbox*> mezok_;
    std::vector<std::shared_ptr<shell::ControlSource>> kotesek_;
};

void register_mnypbev(shell::FormRegistry& registry);

}  // namespace vexo::pension
