#pragma once
// The search of the cash-book listing ("Keresés"): the next entry of the listing's view whose
// memo, document number, partner name, column code, collector or an amount matches the typed
// value. It walks forward from the entry after the current one; on record 1 of the table it
// starts at that record itself, so that a first search from the top can find it, unless the
// last search stopped there: "Következő" then goes on past it.
//
//     Keresett k{"bérlet", Miben::Szoveg};
//     auto t = keres(view, current_row, k);    // the row and how it matched; nullopt: "Nincs találat!"
//
// Texts are taken without the blanks around them unless said otherwise:
//   - memo, document number, partner name: the field begins with the text ("Csak ha ezzel
//     kezdődik") or holds it anywhere (an empty text then finds nothing); letters as typed
//     ("Kis és NAGYbetű megkülönböztetése") or both sides in capitals;
//   - column code: line 1's code without blanks around it, then line 2's code as it stands,
//     begins with the text (lines 3-6 are not searched; the filter finds them);
//   - collector: the code without blanks around it begins with the text;
//   - amounts: the nets (VATs, grosses) of the six lines, then the entry's total, equal the
//     numeric value of the text read from its start (an empty or non-numeric text is 0); the
//     first that equals decides which one the notice names.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/decimal.h"
#include "platform/core/result.h"
#include "shell/kodlista.h"

namespace vexo::cashbook {

enum class Miben { Szoveg, Bizonylatszam, PartnerNeve, Rovatszam, Gyujto, Netto, Afa, Brutto };
// The items of "Miben keressen:", in the order of Miben.
inline constexpr const char* kMibenek[] = {"Szöveg",   "Bizonylatszám", "Partner neve", "Rovatszám",
                                           "Gyűjtő",   "Nettó érték",   "Áfa érték",    "Bruttó érték"};
// Whether the two check boxes apply to the item (the first three).
inline bool szoveges(Miben m) { return m == Miben::Szoveg || m == Miben::Bizonylatszam || m == Miben::PartnerNeve; }

struct Keresett {
    std::string ertek;         // "Keresett érték:" as typed
    Miben miben = Miben::Szoveg;
    bool eleje = false;        // "Csak ha ezzel kezdődik"
    bool kisnagy = false;      // "Kis és NAGYbetű megkülönböztetése"
};

struct Talalat {
    int sor = -1;          // the row of the view
    std::string jelzes;    // the notice ("1. rovatszám", "3. rovatszám - ÁFA", "Bruttó összesen"); "" none
    // The matched text in the cell, in characters (memo and document number): where it starts
    // and how long it is; -1 when nothing is selected.
    int kezdet = -1, hossz = 0;
};

// The numeric value of a text read from its start, as the amount items take it: blanks
// before it skipped, a sign, digits, a decimal point or comma and digits; 0 when it holds none.
Decimal szamertek(std::string_view szoveg);

// The first matching row from the current one on (`aktualis`, -1 for none: from the first
// row); nullopt when none matches. With `tovabb` (the current entry is the last search's
// match) the search starts after it on record 1 too, so that "Következő" moves on. A view read
// in parts is read on as far as the search goes.
Result<std::optional<Talalat>> keres(shell::Kodlista& nezet, int aktualis, const Keresett& k,
                                     bool tovabb = false);

}  // namespace vexo::cashbook
