#pragma once
// The screen of the producers' declarations (`beraszol0908ost` .. `beraszol1408ost`): the work
// list `M0708` of a month (a temporary table made empty at the opening, erased at the close),
// filled from the cash book and the partners, edited in a grid, exported one file per row with
// a list file. Nothing is written into the books. The model is headless; the window below.

#include <QDialog>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/table/cursor.h"
#include "shell/abevexport.h"
#include "shell/formregistry.h"
#include "shell/globals.h"
#include "shell/kimutatas.h"
#include "shell/listak.h"
#include "shell/prompter.h"
#include "taxforms/ostermelo.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace vexo::shell {
class GridModel;
}

namespace vexo::taxforms {

class OstLista {
public:
    static Result<std::unique_ptr<OstLista>> nyit(const OstEv& ev, const std::filesystem::path& adatmappa,
                                                  const std::filesystem::path& ktar, const shell::Globals& g,
                                                  shell::Prompter& prompter);

    const OstEv& ev() const { return ev_; }
    // A new month empties the list.
    void set_honap(int ho);
    int honap() const { return ho_; }
    // "Feltöltés".
    Status feltolt();
    // "Új sor", "Törlés" (the row index among the rows shown).
    Status uj_sor();
    Status torol(int sor);

    // The grid's columns in display order: header and field.
    struct Oszlop {
        std::string fejlec, mezo;
    };
    const std::vector<Oszlop>& oszlopok() const { return oszlopok_; }
    int sorok() const { return int(recnok_.size()); }
    Value cella(int sor, int oszlop) const;
    // A cell typed into: the column's check (a message, a value put back), then the work list (a
    // value it cannot hold is told and not taken). Gives false when the focus stays in the cell.
    bool beir(int sor, int oszlop, const Value& v);
    bool piros(int sor) const;  // a row without a partner record

    std::vector<OstSor> sorok_ertekei() const;
    // "Csoportos exportálás" into the folder.
    Status exportal(const std::filesystem::path& mappa, const shell::AbevBeallitas& abev);
    // Its right click, in the years that have it: the rows shown, every column of the work list
    // in its order, in a temporary table for excelbe, offered as "Őstermelő_xx08_" and the date.
    Result<table::Cursor> tablazat() { return shell::sorok_masolata(*m0708_); }
    static std::string tablazat_nev() { return shell::dated_name("Őstermelő_xx08_"); }

private:
    OstLista(const OstEv& ev, const shell::Globals& g, shell::Prompter& p) : ev_(ev), g_(g), prompter_(p) {}
    Status urit();
    Value mezo(uint32_t recno, const std::string& f) const;

    const OstEv& ev_;
    const shell::Globals& g_;
    shell::Prompter& prompter_;
    std::filesystem::path adatmappa_, ktar_;
    std::optional<table::Cursor> m0708_;
    std::vector<uint32_t> recnok_;
    std::vector<Oszlop> oszlopok_;
    int ho_ = 1;
};

class AblakOst : public QDialog {
public:
    AblakOst(std::unique_ptr<OstLista> model, QWidget* parent = nullptr);
    ~AblakOst() override;
    OstLista& model() { return *model_; }
    QComboBox* honap() const { return honap_; }
    QTableView* racs() const { return racs_; }
    QPushButton* feltoltes() const { return feltoltes_; }
    QPushButton* exportalas() const { return exportalas_; }
    QPushButton* torles() const { return torles_; }
    QPushButton* uj() const { return uj_; }
    QPushButton* kilepes() const { return kilepes_; }
    void set_mappa(std::string m) { mappa_ = std::move(m); }
    void frissit();

private:
    std::unique_ptr<OstLista> model_;
    shell::AbevBeallitas abev_;
    std::unique_ptr<shell::GridModel> grid_;
    QComboBox* honap_ = nullptr;
    QTableView* racs_ = nullptr;
    QPushButton *feltoltes_ = nullptr, *exportalas_ = nullptr, *torles_ = nullptr, *uj_ = nullptr, *kilepes_ = nullptr;
    std::string mappa_;
};

// Registers `beraszol0908ost` .. `beraszol1408ost`.
void register_ost_forms(shell::FormRegistry& registry);

}  // namespace vexo::taxforms
