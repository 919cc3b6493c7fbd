#pragma once
// `mgfordfel`, "Mezőgazdasági tevékenység fordított adózású tételei": one item of the
// agricultural reverse-charge products, edited in the caller's array `mgft` (Globals): the
// entry forms hand it 15 elements after a save, the VAT returns 14. The dialog sets element 12
// (index 11) true when the user saved; the caller stores the item. The dialogs of the later
// years (`mgfordfel15`, `mgfordfel17`) are this one: the same array, products and checks.
//
// Elements (1-based, as the callers number them): 1 journal number, 2 sale (1) or purchase (2),
// 3 document number, 4 partner code, 5 partner name, 6 tax number, 7 performance date,
// 8 product name, 9 customs tariff number, 10 quantity (kg), 11 tax base, 12 saved,
// 13 product type 1-9, 14 return date, 15 quantity declaration.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/date.h"
#include "platform/core/result.h"
#include "platform/table/cursor.h"
#include "shell/prompter.h"

namespace vexo::cashbook {

// A product of the dialog's list (the shipped table mgtermek.dbf): choosing it sets the
// customs tariff number and the product name stored with the item.
struct MgTermek {
    int tipus = 0;       // product type 1-9
    std::string lista;   // as the product list shows it
    std::string vtsz;    // customs tariff number
    std::string megnev;  // product name stored with the item
};
// The products of the data folder's mgtermek.dbf, in record order.
Result<std::vector<MgTermek>> mg_termekek(const std::string& tabla = "mgtermek.dbf");

// The array as the entry forms create it when they open: 15 elements, the product name and
// tariff number blank, the product type 1.
void mgft_letrehoz(std::vector<Value>& mgft);

// Where the view is to put the focus after a check.
enum class MgFokusz { Nincs, Partner, Adoszam, Teljesites, Vtsz, Megnev, Adoalap, Bevallas };

class Mgfordfel {
public:
    // On the caller's array and the company year's partners (ordered by `partazon`).
    Mgfordfel(std::vector<Value>& mgft, table::Cursor& partner, int ev, shell::Prompter& p,
              std::vector<MgTermek> termekek);
    const std::vector<MgTermek>& termekek() const { return termekek_; }

    // Element n (1-based) of the array.
    Value elem(int n) const;
    void elem_be(int n, const Value& v);

    int termek() const;
    // The product: its tariff number and name with it.
    void termek_be(int tipus);
    // The partner check: a known code fills and locks the name and tax number, 0 opens them,
    // an unknown one is refused (the code becomes 0). False when refused.
    bool partner_be(const Decimal& kod, bool typed);
    bool partner_nyitott() const { return partner_nyitott_; }
    // A date of the item (element 7 or 14) outside the bookkeeping year is refused and set to
    // 1 January of the year. False when refused.
    bool datum_be(int n, const Date& d, bool typed);
    // "Mentés": the checks in order; true when the item is saved (element 12 true).
    bool ment();
    // "Mégsem": element 12 false.
    void megsem();
    MgFokusz fokusz();

private:
    std::vector<Value>& m_;
    table::Cursor& partner_;
    int ev_;
    shell::Prompter& p_;
    std::vector<MgTermek> termekek_;
    bool partner_nyitott_ = true;
    MgFokusz fokusz_ = MgFokusz::Nincs;
};

}  // namespace vexo::cashbook
