#pragma once
// The classes a form window's header names only by pointer or reference: the Qt widgets and
// layouts the windows hold, and the shell's controls, grid, bindings and services. The header of a
// window or of a folder's registration includes this instead of declaring them one by one; its
// source includes the headers that define what it uses.

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTableView;
class QTableWidget;
class QTableWidgetItem;
class QVBoxLayout;
class QWidget;

namespace vexo::shell {
class ControlSource;
class FileDialog;
class FormRegistry;
class GridModel;
class Prompter;
class datumbev;
class sajtextbox;
struct Globals;
}  // namespace vexo::shell
