#include "frmmain.h"

#include "casecommands.h"
#include "cvsplit.h"
#include "helpcommands.h"
#include "splitterevents.h"
#include "windowlayout.h"
#include "exchange/designprogrammenus.h"
#include "exchange/transfercommands.h"
#include "platform/designfont.h"
#include "platform/mousepointer.h"
#include "platform/panelstatusbar.h"
#include "platform/trap.h"
#include "platform/twips.h"
#include "report/frmreport.h"
#include "report/reportwindow.h"
#include "workspace/appcontext.h"
#include "services/charsetutils.h"
#include "services/clogfile.h"
#include "services/statuslogfrontend.h"
#include "services/utils.h"
#include "workspace/components.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTreeWidget>

namespace {

// Designed sizes, in twips.
constexpr int kFormWidth = 7890;
constexpr int kFormHeight = 5280;
// Compared in Form_Resize with the window's outer size, not with its client area.
constexpr int kMinWidth = 4000;
constexpr int kMinHeight = 3000;

// Makes a flat, single-selection list without columns; InitPanes adds those later.
QTreeWidget *makeListView(QWidget *parent, const QString &name)
{
    auto *list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    // Lets the view take one row's height for all rows instead of measuring each, which holds
    // while no row is taller than the others.
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setColumnCount(0);
    // Otherwise the last column would fill the remaining space and ignore the width InitPanes
    // gives it.
    list->header()->setStretchLastSection(false);
    return list;
}

} // namespace

// The connection and exchange modules are declared before m_context and so are built before it.
// They therefore take the constructor's parameter: m_context is not bound yet at that point.
frmMain::frmMain(AppContext &context, QWidget *parent)
    : QMainWindow(parent), dlgImportExport(context.FileDialogs), m_dbConnection(context, *this),
      m_importExport(context, *this), m_context(context)
{
    setObjectName(QStringLiteral("frmMain"));
    // Registered before the helpers are made from the same context; the destructor takes the entry
    // back.
    m_context.MainWindow = this;
    dlgImportExport.Owner = this;

    // The designed places fit Tahoma; the free face that stands in for it is ours to add.
    Platform::EnsureDesignFont();
    if (QFontDatabase::families().contains(QStringLiteral("Tahoma"))) {
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        setFont(tahoma);
    }

    // Both calls must come before the helpers: the status front end takes the status bar and the
    // log menu entry, and the design-program menus take the two submenus, as pointers that would
    // still be null.
    createControls();
    createMenus();

    m_status = std::make_unique<StatusLogFrontEnd>(
        m_context,
        StatusLogFrontEnd::Controls{stbStatusBar, mnuOptionsLogStatus, &dlgImportExport},
        m_objLogFile, m_objLogger);
    m_frmReport = std::make_unique<frmReport>(m_context, this);
    m_menus = std::make_unique<DesignProgramMenus>(m_context, *this, m_importExport,
                                                   mnuFileExport, mnuFileImport);
    m_commands = std::make_unique<TransferCommands>(m_context, *this, *m_menus, m_importExport);
    // Menus and transfer commands need each other. The menus are made first, the commands receive
    // them by reference, and the link back is set here. Members are destroyed in reverse order, so
    // the commands go before the menus they refer to.
    m_menus->SetTransferCommands(m_commands.get());
    m_caseCommands = std::make_unique<CaseCommands>(*this);
    m_helpCommands = std::make_unique<HelpCommands>(m_context, this);
    // The window keeps its own minimum (Form_Resize), each dimension on its own.
    layout()->setSizeConstraint(QLayout::SetNoConstraint);

    resize(Platform::TwipsToPixelsX(kFormWidth, this), Platform::TwipsToPixelsY(kFormHeight, this));
    // A starting place in the middle of the usable screen; the saved layout is applied later, in
    // Form_Load.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
}

frmMain::~frmMain()
{
    // Cleared only while it still points here, so another window registered since then keeps its
    // entry.
    if (m_context.MainWindow == this)
        m_context.MainWindow = nullptr;
}

// The places given here are the designed ones and serve as starting values: Form_Resize fits
// picMain to the client area, and CVSplit::ResizePanes arranges the panes inside it.
void frmMain::createControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("frmMainClient"));
    setCentralWidget(central);

    // Takes twips and sets pixels: at 96 dpi, 15 twips to the pixel, picMain's 6915 by 4575
    // becomes 461 by 305.
    const auto place = [this](QWidget *w, int left, int top, int width, int height) {
        w->setGeometry(Platform::TwipsToPixelsX(left, this), Platform::TwipsToPixelsY(top, this),
                       Platform::TwipsToPixelsX(width, this), Platform::TwipsToPixelsY(height, this));
    };

    picMain = new QWidget(central);
    picMain->setObjectName(QStringLiteral("picMain"));
    place(picMain, 60, 0, 6915, 4575);

    picDrag = new QWidget(picMain);
    picDrag->setObjectName(QStringLiteral("picDrag"));
    // A plain child widget shows its parent's background unless it fills its own, so the highlight
    // colour set below would not appear without this.
    picDrag->setAutoFillBackground(true);
    {
        QPalette palette = picDrag->palette();
        palette.setColor(QPalette::Window, palette.color(QPalette::Inactive, QPalette::Highlight));
        picDrag->setPalette(palette);
    }
    place(picDrag, 5640, 480, 255, 4095);
    picDrag->hide(); // only shown while the split bar is dragged

    picSplit = new QWidget(picMain);
    picSplit->setObjectName(QStringLiteral("picSplit"));
    picSplit->setAutoFillBackground(true); // the bar shows the host's pointer
    place(picSplit, 3600, 720, 495, 2715);

    lstItems = makeListView(picMain, QStringLiteral("lstItems"));
    place(lstItems, 120, 720, 3375, 2715);

    stbItems = new Platform::PanelStatusBar(1, picMain);
    stbItems->setObjectName(QStringLiteral("stbItems"));
    // Panels are numbered from 1, not 0.
    stbItems->SetPanelText(1, QStringLiteral("Workspace Objects"));
    place(stbItems, 120, 360, 1455, 300);

    stbCases = new Platform::PanelStatusBar(1, picMain);
    stbCases->setObjectName(QStringLiteral("stbCases"));
    stbCases->SetPanelText(1, QStringLiteral("Object Cases"));
    place(stbCases, 4440, 360, 2415, 300);

    lvwCases = makeListView(picMain, QStringLiteral("lvwCases"));
    place(lvwCases, 4440, 720, 2055, 2715);

    stbStatusBar = new Platform::PanelStatusBar(3, this);
    stbStatusBar->setObjectName(QStringLiteral("stbStatusBar"));
    stbStatusBar->SetPanelToolTip(1, QStringLiteral("Message status bar"));
    stbStatusBar->SetPanelToolTip(2, QStringLiteral("User name"));
    stbStatusBar->SetPanelToolTip(3, QStringLiteral("Workspace name"));
    stbStatusBar->setFixedHeight(Platform::TwipsToPixelsY(285, this));
    setStatusBar(stbStatusBar);

    wireListEvents();
    // The panes are listed in the same order as in InitPanes, and a mix-up would swap their roles.
    // The splitter is handed over as a callable, so it is made when first asked for rather than
    // here.
    new SplitterEvents({picMain, lstItems, lvwCases, picSplit, stbItems, stbCases, picDrag},
                       [this]() -> CVSplit & { return Splitter(); }, this);
}

void frmMain::createMenus()
{
    // Entries passed false start disabled, as no workspace is open while the menus are built. The
    // object name repeats the member's name, so an entry can be found by either.
    const auto action = [this](QMenu *menu, const QString &name, const QString &caption,
                               bool enabled = true) {
        auto *a = menu->addAction(caption);
        a->setObjectName(name);
        a->setEnabled(enabled);
        return a;
    };
    const auto separator = [](QMenu *menu, const QString &name) {
        menu->addSeparator()->setObjectName(name);
    };
    const auto menu = [this](const QString &name, const QString &caption) {
        QMenu *m = menuBar()->addMenu(caption);
        m->setObjectName(name);
        // The menu's own action gets a separate name, such as mnuFileAction, so that a search by
        // name does not confuse it with the menu.
        m->menuAction()->setObjectName(name + QStringLiteral("Action"));
        return m;
    };

    mnuFile = menu(QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuFileWgOpen = action(mnuFile, QStringLiteral("mnuFileWgOpen"), QStringLiteral("Open &Workspace..."));
    mnuFileWgClose = action(mnuFile, QStringLiteral("mnuFileWgClose"), QStringLiteral("Close Wor&kspace"), false);
    separator(mnuFile, QStringLiteral("sep1"));
    mnuFileWgRefresh = action(mnuFile, QStringLiteral("mnuFileWgRefresh"), QStringLiteral("Refres&h Workspace"), false);
    // A disabled action ignores its shortcut, so F5 does nothing until the entry is enabled.
    mnuFileWgRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    separator(mnuFile, QStringLiteral("sep2"));
    // Both submenus are left empty here. The constructor passes them to m_menus, and Form_Load
    // calls BuildDesignProgramMenus.
    mnuFileExport = mnuFile->addMenu(QStringLiteral("&Export To..."));
    mnuFileExport->setObjectName(QStringLiteral("mnuFileExport"));
    mnuFileImport = mnuFile->addMenu(QStringLiteral("&Import From..."));
    mnuFileImport->setObjectName(QStringLiteral("mnuFileImport"));
    separator(mnuFile, QStringLiteral("sep3"));
    mnuFileExit = action(mnuFile, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));

    mnuObject = menu(QStringLiteral("mnuObject"), QStringLiteral("&Object"));
    mnuObjectCaseCreate = action(mnuObject, QStringLiteral("mnuObjectCaseCreate"), QStringLiteral("Crea&te Case..."), false);
    mnuObjectCaseCopy = action(mnuObject, QStringLiteral("mnuObjectCaseCopy"), QStringLiteral("Co&py Case..."), false);
    mnuObjectCaseRemove = action(mnuObject, QStringLiteral("mnuObjectCaseRemove"), QStringLiteral("&Remove Case"), false);

    mnuOptions = menu(QStringLiteral("mnuOptions"), QStringLiteral("&Options"));
    mnuOptionsLogStatus = action(mnuOptions, QStringLiteral("mnuOptionsLogStatus"), QStringLiteral("&Log Enabled"));
    // The check mark is the handler's to reverse, as a menu check mark is.
    mnuOptionsLogStatus->setCheckable(true);
    // Set before the connection below is made; besides, setChecked emits toggled and not
    // triggered, so the handler does not run.
    mnuOptionsLogStatus->setChecked(true);
    mnuOptionsLogFile = action(mnuOptions, QStringLiteral("mnuOptionsLogFile"), QStringLiteral("Log &File..."));
    mnuOptionsLogView = action(mnuOptions, QStringLiteral("mnuOptionsLogView"), QStringLiteral("&View Log"));

    mnuHelp = menu(QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuHelpContents = action(mnuHelp, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents..."));
    mnuHelpContents->setShortcut(QKeySequence(Qt::Key_F1));
    separator(mnuHelp, QStringLiteral("sep4"));
    mnuHelpTraining = action(mnuHelp, QStringLiteral("mnuHelpTraining"), QStringLiteral("&Training"));
    mnuHelpProductSupport = action(mnuHelp, QStringLiteral("mnuHelpProductSupport"), QStringLiteral("&Product Support on the Web"));
    mnuHelpContactingSupport = action(mnuHelp, QStringLiteral("mnuHelpContactingSupport"), QStringLiteral("&Contacting Support"));
    separator(mnuHelp, QStringLiteral("sep5"));
    mnuHelpAbout = action(mnuHelp, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About Corvane Plantwise"));

    // The helpers do not exist yet when these connections are made. Each lambda captures the
    // window and looks its helper up when the signal arrives; capturing the helper pointers here
    // would store null.
    connect(mnuFile, &QMenu::aboutToShow, this, [this] { m_menus->mnuFile_Click(); });
    connect(mnuFileWgOpen, &QAction::triggered, this, [this] { mnuFileWgOpen_Click(); });
    connect(mnuFileWgClose, &QAction::triggered, this, [this] { mnuFileWgClose_Click(); });
    connect(mnuFileWgRefresh, &QAction::triggered, this, [this] { mnuFileWgRefresh_Click(); });
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
    // Reverse the toolkit's own toggle: the handler owns the check mark.
    connect(mnuOptionsLogStatus, &QAction::triggered, this, [this] {
        // Qt has already flipped the mark when triggered arrives. A click on a checked entry
        // leaves it unchecked, this line checks it again, and the front end then starts from the
        // state before the click. Because setChecked does not emit triggered, the lambda does not
        // call itself.
        mnuOptionsLogStatus->setChecked(!mnuOptionsLogStatus->isChecked());
        m_status->mnuOptionsLogStatus_Click();
    });
    connect(mnuOptionsLogFile, &QAction::triggered, this, [this] { m_status->mnuOptionsLogFile_Click(); });
    connect(mnuOptionsLogView, &QAction::triggered, this, [this] { m_status->mnuOptionsLogView_Click(); });
    connect(mnuObjectCaseCreate, &QAction::triggered, this, [this] { m_caseCommands->mnuObjectCaseCreate_Click(); });
    connect(mnuObjectCaseCopy, &QAction::triggered, this, [this] { m_caseCommands->mnuObjectCaseCopy_Click(); });
    connect(mnuObjectCaseRemove, &QAction::triggered, this, [this] { m_caseCommands->mnuObjectCaseRemove_Click(); });
    connect(mnuHelpContents, &QAction::triggered, this, [this] { m_helpCommands->mnuHelpContents_Click(); });
    connect(mnuHelpTraining, &QAction::triggered, this, [this] { m_helpCommands->mnuHelpTraining_Click(); });
    connect(mnuHelpProductSupport, &QAction::triggered, this, [this] { m_helpCommands->mnuHelpProductSupport_Click(); });
    connect(mnuHelpContactingSupport, &QAction::triggered, this, [this] { m_helpCommands->mnuHelpContactingSupport_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { m_helpCommands->mnuHelpAbout_Click(); });
}

// Status and log operations: the front end does the work on the window's fields.
void frmMain::SetStatusWorkspace(const QString &strWorkspaceName, const QString &strUser)
{
    m_status->SetStatusWorkspace(strWorkspaceName, strUser);
}

void frmMain::SetStatusMessage(const QString &strStatus) { m_status->SetStatusMessage(strStatus); }

QString frmMain::GetStatusMessage() const { return m_status->GetStatusMessage(); }

void frmMain::WriteToLog(const QString &strMsg, qint16 nSeverity) { m_status->WriteToLog(strMsg, nSeverity); }

void frmMain::SetMousePointer(int pointer) { Platform::SetMousePointer(this, pointer); }

int frmMain::MousePointer() const { return Platform::MousePointer(this); }

void frmMain::SetProgramName(ICMCThermalDesign *obj, const QVariant &name)
{
    ImportExport::SetProgramName(obj, name);
}

// Meant to run once, before the window is shown. The character set and the title are handled
// outside the trap; the remaining steps share one, so the first failure skips those after it.
void frmMain::Form_Load()
{
    CharSetUtils::SetControlsCharSet(m_context, this);
    SetFormTitle();
    const QString commandLine = m_context.CommandLine;

    if (auto failure = Platform::Try([&] {
            // The log comes first so that later failures can be written to it. The panes must be
            // wired and have their columns before the saved layout is applied to them.
            m_status->InitLogFile();
            InitPanes();
            RestoreWindowLayout();
            ClearLists();
            SetStatusWorkspace(QString(), QString());
            m_menus->BuildDesignProgramMenus();
            m_dbConnection.OpenCommandLineWorkspace(commandLine);
            // The call above can return with no workspace open, and then there is nothing to load.
            if (m_dbConnection.IsWorkspaceOpen())
                LoadWorkspaceObjects();
            SetStatusMessage(QStringLiteral("Ready"));
            UpdateSelectionState();
        })) {
        // Gives the failed start the same ending as a good one, "Ready" and the selection state,
        // after reporting the error.
        TrapEnding(*failure);
    }
}

// The title is replaced only when the utility returns one. If making the utility or asking it
// fails, the next step still runs and the window is called "Thermal Design".
void frmMain::SetFormTitle()
{
    QString title = QStringLiteral("Thermal Design");
    Platform::ResumeNext next;
    std::unique_ptr<DatabaseUtility> utility;
    next([&] { utility = m_context.Components.NewDatabaseUtility(); });
    next([&] {
        // Still null when the step before failed.
        if (utility)
            title = utility->GetApplicationTitle(QStringLiteral("Thermal Design"));
    });
    next([&] { setWindowTitle(title); });
}

// Can be called before InitPanes has set the panes. Drag and ResizePanes then end at the first
// unset pane without moving anything.
CVSplit &frmMain::Splitter()
{
    if (!m_objSplitter)
        m_objSplitter = std::make_unique<CVSplit>();
    return *m_objSplitter;
}

void frmMain::InitPanes()
{
    WireSplitPanes(Splitter(), {picMain, lstItems, lvwCases, picSplit, stbItems, stbCases, picDrag});
    const QStringList itemColumns{QStringLiteral("Name"), QStringLiteral("Class")};
    const QStringList caseColumns{QStringLiteral("Cases for Object"), QStringLiteral("Case Type")};
    // Half the item list's width is used for the columns of both lists, whatever the case list's
    // own width: a 225-pixel item list gives four columns of 112.
    const int width = lstItems->width() / 2;
    // The columns must exist before the loop below can size their header sections.
    lstItems->setColumnCount(2);
    lstItems->setHeaderLabels(itemColumns);
    lvwCases->setColumnCount(2);
    lvwCases->setHeaderLabels(caseColumns);
    for (int i = 0; i < 2; ++i) {
        lstItems->header()->resizeSection(i, width);
        lvwCases->header()->resizeSection(i, width);
    }
}

// The base class goes first. If Form_Resize has to enlarge the window and this brings another
// resize event, that pass finds the minimum met and asks for nothing more.
void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::Form_Resize()
{
    Platform::ResumeNext next;
    // Width and height are separate steps, so a failure in one does not keep the other from being
    // corrected. An outer size of 3500 by 5000 twips has its width raised to 4000 and its height
    // left alone.
    next([&] {
        if (WindowLayout::OuterWidth(this) < kMinWidth)
            WindowLayout::SetOuterWidth(this, kMinWidth);
    });
    next([&] {
        if (WindowLayout::OuterHeight(this) < kMinHeight)
            WindowLayout::SetOuterHeight(this, kMinHeight);
    });
    next([&] {
        // A hidden window is laid out only when shown; its panes are placed now.
        if (!isVisible()) {
            // Makes the layout give the central widget its new size now; the width and height read
            // below would otherwise still be the earlier ones.
            layout()->invalidate();
            layout()->activate();
        }
        const QWidget *client = centralWidget();
        const int left = Platform::TwipsToPixelsX(30, this);
        const int margin = Platform::TwipsToPixelsX(60, this);
        // Leaves 30 twips free on each side. At 96 dpi that is 2 pixels, so a client 500 wide
        // gives a picMain from 2 to 498. A client narrower than the margin gives width 0 rather
        // than a negative one.
        picMain->setGeometry(left, 0, std::max(0, client->width() - margin), client->height());
    });
}

void frmMain::RestoreWindowLayout()
{
    std::unique_ptr<SettingsKey> designKey = Utils::GetEquipmentDesignKey(m_context);
    // Form_Resize goes along as a callable so that the panes can be fitted again to the restored
    // window size.
    WindowLayout::Restore(*designKey, {this, lstItems, &Splitter(), [this] { Form_Resize(); }});
}

void frmMain::SaveWindowLayout(SettingsKey &equipmentDesign)
{
    WindowLayout::Save(equipmentDesign, {this, lstItems, &Splitter(), {}});
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A window can receive more than one close event; the flag keeps the workspace from being
    // closed and the settings from being written a second time. The event is accepted either way,
    // so closing cannot be refused here.
    if (!m_unloaded) {
        // The workspace is closed while the log is still open, since Form_Unload ends the log.
        Form_QueryUnload();
        Form_Unload();
        m_unloaded = true;
    }
    event->accept();
}

void frmMain::Form_QueryUnload()
{
    // A failure to close the workspace is dropped, so that unloading still follows.
    Platform::Try([&] {
        if (m_dbConnection.IsWorkspaceOpen())
            m_dbConnection.CloseWorkspace();
    });
}

void frmMain::Form_Unload()
{
    // With no log file object none of the steps below runs, the saving of the layout included.
    if (!m_objLogFile)
        return;

    // Each step runs even when one before it failed; failures go to the log.
    const auto step = [this](auto &&work) {
        // Writing the failure to the log can fail as well; the inner Try keeps that from stopping
        // the remaining steps.
        if (auto failure = Platform::Try(work))
            Platform::Try([&] { WriteToLog(failure->Description(), 2); });
    };

    std::unique_ptr<SettingsKey> designKey;
    std::unique_ptr<SettingsKey> options;
    // The two keys can part ways: when the first opens and the subkey fails, options stays null,
    // so the log settings are skipped but the layout is still saved.
    step([&] {
        designKey = Utils::GetEquipmentDesignKey(m_context);
        options = designKey->OpenSubKey(QStringLiteral("Options"));
    });
    const QString logFile = m_objLogFile->LogFile();
    qint32 trace = 0, info = 0, warning = 0, error = 0;
    m_objLogFile->GetLogData(trace, info, warning, error);
    // The menu's check mark is the source of the saved LogData value, 1 for on and 0 for off.
    const bool logEnabled = mnuOptionsLogStatus->isChecked();
    // Only what this run holds: a log set-up that failed leaves the saved options alone.
    if (options && m_status->LogFileNameKnown())
        step([&] { options->SetStringValue(QStringLiteral("LogFileName"), {}, logFile); });
    // File name and log mode are judged separately, so a run that knows just one of them saves
    // just that one. Each value has its own step, and one failed write does not hold back the
    // others.
    if (options && m_status->LogModeKnown()) {
        step([&] { options->SetLongValue(QStringLiteral("LogData"), {}, logEnabled ? 1 : 0); });
        step([&] { options->SetLongValue(QStringLiteral("LogTrace"), {}, trace); });
        step([&] { options->SetLongValue(QStringLiteral("LogInformation"), {}, info); });
        step([&] { options->SetLongValue(QStringLiteral("LogWarning"), {}, warning); });
        step([&] { options->SetLongValue(QStringLiteral("LogError"), {}, error); });
    }
    if (designKey)
        step([&] { SaveWindowLayout(*designKey); });
    // The loaded design program is released while the log is still open, ahead of the closing
    // entry.
    if (m_importExport.m_objHXDesign)
        ImportExport::Module::ReleaseDesignProgram(m_importExport.m_objHXDesign);
    step([&] {
        WriteToLog(QStringLiteral("\r\n") + StatusLogFrontEnd::StampLine(QStringLiteral("ended")), 0);
    });
    // Must stay last: a failure in any step above is reported through WriteToLog.
    step([&] { m_objLogger->CloseLogFile(); });
}
