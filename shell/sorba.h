#pragma once
// A row of a form's layout in one call: the controls at its left end, those at its right end,
// the room between them empty. The buttons under a form stand at the right (`sorba({}, {ok,
// megsem})`), a caption with its box at the left (`sorba({cimke, doboz})`), a list's buttons at
// the left and "Kilépés" at the right (`sorba({nyomtatas, kijelol, torol}, {kilepes})`).

#include <initializer_list>

class QHBoxLayout;
class QWidget;

namespace vexo::shell {

// The row of `bal` from the left and `jobb` at the right, each in order; a null control is left
// out (one a form has only in some years).
QHBoxLayout* sorba(std::initializer_list<QWidget*> bal, std::initializer_list<QWidget*> jobb = {});

}  // namespace vexo::shell
