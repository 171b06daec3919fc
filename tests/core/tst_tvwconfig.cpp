/*
 * Tests TvwConfig, the settings object whose Qt properties hold the application's options, mostly
 * through its meta-object: defaults, setters and the change signals they emit. SignalRecorder
 * connects to every signal of a config and keeps their names in emission order, so a test can
 * assert exactly which signals a call produced and in what sequence. propertyOf looks properties
 * up by name, which lets data-driven rows name them as strings. Further tests cover the window-id
 * rules, the setter lock, colour text parsing, transition direction rules, bulk signal raising,
 * schedule path selection, static text and path helpers, and copyFrom.
 */
#include "TvwConfig.h"

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Tvwa;

namespace {

// Records every signal of an object by name, in emission order.
class SignalRecorder : public QObject
{
    Q_OBJECT

public:
    // The loop starts at QObject's method count, so QObject's own signals are skipped and only
    // those declared by the config's classes are recorded; every such signal goes to the single
    // record slot.
    explicit SignalRecorder(QObject* source)
    {
        const QMetaObject* meta = source->metaObject();
        // Looks up the record slot by its normalized signature so that it can be connected through
        // QMetaMethod, the way the signals are found.
        const QMetaMethod record = metaObject()->method(metaObject()->indexOfSlot("record()"));
        for (int i = QObject::staticMetaObject.methodCount(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // A signal with a default argument has a clone that would record it twice.
            if (method.methodType() == QMetaMethod::Signal &&
                !(method.attributes() & QMetaMethod::Cloned))
                connect(source, method, this, record);
        }
    }

    // Signal names in the order received; a test compares the whole list to prove that nothing
    // else was emitted.
    QStringList names;

public slots:
    void record() { names.append(QString::fromLatin1(senderSignal().name())); }

private:
    // Valid only inside a slot invoked by a signal, because sender() and senderSignalIndex() have
    // nothing to report outside one.
    QMetaMethod senderSignal() const { return sender()->metaObject()->method(senderSignalIndex()); }
};

// An unknown name makes indexOfProperty return -1, which yields an invalid QMetaProperty that
// callers check with isValid or through a failed write.
QMetaProperty propertyOf(const QObject& object, const QString& name)
{
    const QMetaObject* meta = object.metaObject();
    return meta->property(meta->indexOfProperty(name.toLatin1().constData()));
}

} // namespace

class TestTvwConfig : public QObject
{
    Q_OBJECT

private slots:
    void firstInstanceIsGlobal();
    void defaults_data();
    void defaults();
    void plainSetters_data();
    void plainSetters();
    void silentSetters();
    void windowIds_data();
    void windowIds();
    void setId_data();
    void setId();
    void setterLock();
    void colorTexts();
    void colorTextsKeepOnlyColours_data();
    void colorTextsKeepOnlyColours();
    void transDirectionsCarryTheValueInEffect();
    void typeChangeSignalsResetDirections();
    void raiseAllPropertySignals();
    void raiseWindowPositionSignals();
    void usingFFmpegSetsMediaBackend();
    void effectiveSchedulePath();
    void pathForFileDialog_data();
    void pathForFileDialog();
    void validateFolderPath();
    void textHelpers();
    void forceEmitPropertyChanged();
    void applyPinnedWindowInfo();
    void copyFrom();
};

void TestTvwConfig::firstInstanceIsGlobal()
{
    // No global exists before any instance; the first instance constructed becomes global, the
    // second does not replace it, and once both are destroyed global is null again.
    QCOMPARE(TvwConfig::global(), nullptr);
    {
        TvwConfig first;
        TvwConfig second;
        QCOMPARE(TvwConfig::global(), &first);
    }
    QCOMPARE(TvwConfig::global(), nullptr);
}

void TestTvwConfig::defaults_data()
{
    // The expected log folder default is built from this platform-dependent data location.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QTest::addColumn<QString>("property");
    // Values are compared after conversion, so an enum or flags value may stand where the property
    // stores an int.
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("themeStyle") << "themeStyle" << QVariant(1);
    QTest::newRow("topmost") << "topmost" << QVariant(false);
    QTest::newRow("dataDirPath") << "dataDirPath" << QVariant(QDir::homePath() + "/Pictures");
    QTest::newRow("hideCursor") << "hideCursor" << QVariant(false);
    QTest::newRow("muted") << "muted" << QVariant(false);
    QTest::newRow("autoStart") << "autoStart" << QVariant(false);
    QTest::newRow("duration") << "duration" << QVariant(5000);
    QTest::newRow("durationIncrementOnePerTenSec")
        << "durationIncrementOnePerTenSec" << QVariant(false);
    QTest::newRow("videoUseOwnDuration") << "videoUseOwnDuration" << QVariant(false);
    QTest::newRow("aspectMode") << "aspectMode" << QVariant::fromValue(Qt::KeepAspectRatio);
    QTest::newRow("backgroundColor") << "backgroundColor" << QVariant(QColor());
    QTest::newRow("backgroundColorText") << "backgroundColorText" << QVariant("#000000");
    QTest::newRow("transDuration") << "transDuration" << QVariant(800);
    QTest::newRow("transDirections") << "transDirections" << QVariant(0);
    QTest::newRow("transTypeNumber") << "transTypeNumber" << QVariant(2);
    QTest::newRow("transColor") << "transColor" << QVariant(QColor(0, 0, 0, 255));
    QTest::newRow("transColorText") << "transColorText" << QVariant("#000000");
    QTest::newRow("transAngle") << "transAngle" << QVariant(0.0);
    QTest::newRow("contentStretch") << "contentStretch" << QVariant(2);
    // Default window geometry is 800 by 600 at position 100,100; copyFrom relies on this below.
    QTest::newRow("windowRect") << "windowRect" << QVariant(QRect(100, 100, 800, 600));
    QTest::newRow("navigationEnabled") << "navigationEnabled" << QVariant(false);
    QTest::newRow("freeAnimationButtonEnabled") << "freeAnimationButtonEnabled" << QVariant(false);
    QTest::newRow("contrastAdjustmentBt2020") << "contrastAdjustmentBt2020" << QVariant(false);
    QTest::newRow("os") << "os" << QVariant(QStringList{"LINUX", "UNIX"});
    QTest::newRow("windowState") << "windowState" << QVariant::fromValue(Qt::WindowNoState);
    QTest::newRow("normalWindowBehavior") << "normalWindowBehavior" << QVariant(false);
    QTest::newRow("httpCacheType") << "httpCacheType" << QVariant(1);
    QTest::newRow("pdfOnlyFirstPage") << "pdfOnlyFirstPage" << QVariant(false);
    QTest::newRow("videoWidgetEnabled") << "videoWidgetEnabled" << QVariant(false);
    QTest::newRow("disableHeadTransitionOnVideo")
        << "disableHeadTransitionOnVideo" << QVariant(false);
    QTest::newRow("trackpadGestureResizing") << "trackpadGestureResizing" << QVariant(true);
    QTest::newRow("correctingImageOrientationWithExif")
        << "correctingImageOrientationWithExif" << QVariant(true);
    QTest::newRow("expandVideoPlaybackBuffer") << "expandVideoPlaybackBuffer" << QVariant(false);
    QTest::newRow("shufflePlayback") << "shufflePlayback" << QVariant(false);
    QTest::newRow("motionEffectType")
        << "motionEffectType" << QVariant::fromValue(MotionEffect::AnimationType_None);
    QTest::newRow("motionEffectDirection")
        << "motionEffectDirection" << QVariant::fromValue(MotionEffect::Direction_Center);
    QTest::newRow("motionEffectResizeType")
        << "motionEffectResizeType" << QVariant::fromValue(MotionEffect::Resize_None);
    QTest::newRow("motionEffectScalingFactor") << "motionEffectScalingFactor" << QVariant(1.2);
    QTest::newRow("motionEffectDefaultScalingFactor")
        << "motionEffectDefaultScalingFactor" << QVariant(1.2);
    QTest::newRow("hideControlBarAtRegularIntervals")
        << "hideControlBarAtRegularIntervals" << QVariant(false);
    QTest::newRow("id") << "id" << QVariant(QString());
    QTest::newRow("name") << "name" << QVariant(QString());
    QTest::newRow("referMainSettings") << "referMainSettings" << QVariant(false);
    QTest::newRow("isSubType") << "isSubType" << QVariant(false);
    QTest::newRow("updateTime") << "updateTime" << QVariant(QDateTime());
    QTest::newRow("keysRequiredToShowControlBar")
        << "keysRequiredToShowControlBar" << QVariant(false);
    QTest::newRow("keysForToShowControlBar")
        << "keysForToShowControlBar"
        << QVariant::fromValue(Qt::KeyboardModifiers(Qt::ControlModifier));
    QTest::newRow("dataDirPathValidation") << "dataDirPathValidation" << QVariant(true);
    QTest::newRow("windowPinning") << "windowPinning" << QVariant(false);
    QTest::newRow("pinnedMonitorRect") << "pinnedMonitorRect" << QVariant(QRectF());
    QTest::newRow("pinnedWindowRect") << "pinnedWindowRect" << QVariant(QRectF());
    QTest::newRow("pinnedMonitorDpi") << "pinnedMonitorDpi" << QVariant(96);
    QTest::newRow("extractingDurationEmbeddedInName")
        << "extractingDurationEmbeddedInName" << QVariant(true);
    QTest::newRow("directoryHierarchyDepth") << "directoryHierarchyDepth" << QVariant(1);
    QTest::newRow("preventMonitorPowerOff") << "preventMonitorPowerOff" << QVariant(true);
    QTest::newRow("usingSchedule") << "usingSchedule" << QVariant(false);
    QTest::newRow("schedulePath") << "schedulePath" << QVariant(QString());
    QTest::newRow("usingFFmpeg") << "usingFFmpeg" << QVariant(false);
    QTest::newRow("holidayInSchedule") << "holidayInSchedule" << QVariant(true);
    QTest::newRow("manualUrl") << "manualUrl"
                               << QVariant("https://www.morlande.com/software/support/"
                                           "tessaview/ver/30/");
    QTest::newRow("enableLogging") << "enableLogging" << QVariant(false);
    QTest::newRow("logFolderPath") << "logFolderPath" << QVariant(QString());
    QTest::newRow("logFolderDefaultPath")
        << "logFolderDefaultPath" << QVariant(dataHome + "/morlande.com/Tessaview/Logs");
    QTest::newRow("logFolderPathValidation") << "logFolderPathValidation" << QVariant(true);
    QTest::newRow("logRetentionDays") << "logRetentionDays" << QVariant(31);
    QTest::newRow("scheduleFilePathValidation") << "scheduleFilePathValidation" << QVariant(true);
    QTest::newRow("useDefaultScheduleFile") << "useDefaultScheduleFile" << QVariant(true);
    QTest::newRow("useDefaultPathIfEmptySchedule")
        << "useDefaultPathIfEmptySchedule" << QVariant(true);
    QTest::newRow("logContentStart") << "logContentStart" << QVariant(false);
    // The font default follows whatever family the running application uses, rather than a fixed
    // name.
    QTest::newRow("appFontFamily") << "appFontFamily" << QVariant(QGuiApplication::font().family());
}

void TestTvwConfig::defaults()
{
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    TvwConfig config;
    const QMetaProperty meta = propertyOf(config, property);
    // Reports the property name when it does not exist, so that a misspelled row is easy to find.
    QVERIFY2(meta.isValid(), qPrintable(property));
    QVariant actual = meta.read(&config);
    // Converts the read value to the expected value's type before comparing, so an enum read as an
    // int still compares; the check fails if no conversion exists.
    QVERIFY(actual.convert(expected.metaType()));
    QCOMPARE(actual, expected);
}

void TestTvwConfig::plainSetters_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // Every value differs from its default in defaults_data, so the first write is always a real
    // change that must signal.
    QTest::newRow("themeStyle") << "themeStyle" << QVariant(0);
    QTest::newRow("topmost") << "topmost" << QVariant(true);
    QTest::newRow("dataDirPath") << "dataDirPath" << QVariant("/srv/content");
    QTest::newRow("hideCursor") << "hideCursor" << QVariant(true);
    QTest::newRow("muted") << "muted" << QVariant(true);
    QTest::newRow("duration") << "duration" << QVariant(12000);
    QTest::newRow("durationIncrementOnePerTenSec")
        << "durationIncrementOnePerTenSec" << QVariant(true);
    QTest::newRow("videoUseOwnDuration") << "videoUseOwnDuration" << QVariant(true);
    QTest::newRow("aspectMode") << "aspectMode" << QVariant::fromValue(Qt::IgnoreAspectRatio);
    QTest::newRow("backgroundColor") << "backgroundColor" << QVariant(QColor(Qt::red));
    QTest::newRow("transDuration") << "transDuration" << QVariant(1500);
    QTest::newRow("transTypeNumber") << "transTypeNumber" << QVariant(5);
    QTest::newRow("transColor") << "transColor" << QVariant(QColor(Qt::blue));
    QTest::newRow("transAngle") << "transAngle" << QVariant(45.0);
    QTest::newRow("contentStretch") << "contentStretch" << QVariant(-1);
    QTest::newRow("windowRect") << "windowRect" << QVariant(QRect(10, 20, 300, 200));
    QTest::newRow("navigationEnabled") << "navigationEnabled" << QVariant(true);
    QTest::newRow("freeAnimationButtonEnabled") << "freeAnimationButtonEnabled" << QVariant(true);
    QTest::newRow("contrastAdjustmentBt2020") << "contrastAdjustmentBt2020" << QVariant(true);
    QTest::newRow("normalWindowBehavior") << "normalWindowBehavior" << QVariant(true);
    QTest::newRow("httpCacheType") << "httpCacheType" << QVariant(2);
    QTest::newRow("pdfOnlyFirstPage") << "pdfOnlyFirstPage" << QVariant(true);
    QTest::newRow("videoWidgetEnabled") << "videoWidgetEnabled" << QVariant(true);
    QTest::newRow("trackpadGestureResizing") << "trackpadGestureResizing" << QVariant(false);
    QTest::newRow("correctingImageOrientationWithExif")
        << "correctingImageOrientationWithExif" << QVariant(false);
    QTest::newRow("expandVideoPlaybackBuffer") << "expandVideoPlaybackBuffer" << QVariant(true);
    QTest::newRow("shufflePlayback") << "shufflePlayback" << QVariant(true);
    QTest::newRow("motionEffectType")
        << "motionEffectType" << QVariant::fromValue(MotionEffect::AnimationType_Scale);
    QTest::newRow("motionEffectDirection")
        << "motionEffectDirection" << QVariant::fromValue(MotionEffect::Direction_Left);
    QTest::newRow("motionEffectResizeType")
        << "motionEffectResizeType" << QVariant::fromValue(MotionEffect::Resize_Enlarge);
    QTest::newRow("motionEffectScalingFactor") << "motionEffectScalingFactor" << QVariant(1.5);
    QTest::newRow("hideControlBarAtRegularIntervals")
        << "hideControlBarAtRegularIntervals" << QVariant(true);
    QTest::newRow("id") << "id" << QVariant("WID000000011");
    QTest::newRow("name") << "name" << QVariant("Lobby");
    QTest::newRow("referMainSettings") << "referMainSettings" << QVariant(true);
    QTest::newRow("updateTime") << "updateTime"
                                << QVariant(QDateTime(QDate(2024, 5, 1), QTime(8, 0)));
    QTest::newRow("keysRequiredToShowControlBar")
        << "keysRequiredToShowControlBar" << QVariant(true);
    QTest::newRow("keysForToShowControlBar")
        << "keysForToShowControlBar"
        << QVariant::fromValue(Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier));
    QTest::newRow("dataDirPathValidation") << "dataDirPathValidation" << QVariant(false);
    QTest::newRow("windowPinning") << "windowPinning" << QVariant(true);
    QTest::newRow("extractingDurationEmbeddedInName")
        << "extractingDurationEmbeddedInName" << QVariant(false);
    // The row name records that -3 is stored as given, with no lower limit applied.
    QTest::newRow("directoryHierarchyDepth (not clamped)")
        << "directoryHierarchyDepth" << QVariant(-3);
    QTest::newRow("preventMonitorPowerOff") << "preventMonitorPowerOff" << QVariant(false);
    QTest::newRow("usingSchedule") << "usingSchedule" << QVariant(true);
    QTest::newRow("schedulePath") << "schedulePath" << QVariant("/srv/a.tvscd");
    QTest::newRow("usingFFmpeg") << "usingFFmpeg" << QVariant(true);
    QTest::newRow("holidayInSchedule") << "holidayInSchedule" << QVariant(false);
    QTest::newRow("enableLogging") << "enableLogging" << QVariant(true);
    QTest::newRow("logFolderPath") << "logFolderPath" << QVariant("/srv/logs");
    QTest::newRow("logFolderPathValidation") << "logFolderPathValidation" << QVariant(false);
    QTest::newRow("logRetentionDays") << "logRetentionDays" << QVariant(7);
    QTest::newRow("scheduleFilePathValidation") << "scheduleFilePathValidation" << QVariant(false);
    QTest::newRow("useDefaultScheduleFile") << "useDefaultScheduleFile" << QVariant(false);
    QTest::newRow("useDefaultPathIfEmptySchedule")
        << "useDefaultPathIfEmptySchedule" << QVariant(false);
    QTest::newRow("logContentStart") << "logContentStart" << QVariant(true);
    QTest::newRow("appFontFamily") << "appFontFamily" << QVariant("Serif Test");
}

// A write of a new value stores it and signals once, with the value when the signal carries
// one; writing it again signals nothing.
void TestTvwConfig::plainSetters()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    TvwConfig config;
    const QMetaProperty meta = propertyOf(config, property);
    QVERIFY(meta.isWritable());
    // Every property listed must be writable and must have a notify signal, or the spy has nothing
    // to watch.
    QVERIFY(meta.hasNotifySignal());
    QSignalSpy spy(&config, meta.notifySignal());

    QVERIFY(meta.write(&config, value));
    QCOMPARE(spy.count(), 1);
    QVariant stored = meta.read(&config);
    QVERIFY(stored.convert(value.metaType()));
    QCOMPARE(stored, value);
    // Some notify signals carry no argument; the carried value is checked only when one is
    // present.
    if (!spy.first().isEmpty()) {
        QVariant carried = spy.first().first();
        QVERIFY(carried.convert(value.metaType()));
        QCOMPARE(carried, value);
    }

    // Writing the same value a second time must succeed but leave the spy at one.
    QVERIFY(meta.write(&config, value));
    QCOMPARE(spy.count(), 1);
}

// These two setters store their values without emitting any signal.
void TestTvwConfig::silentSetters()
{
    TvwConfig config;
    SignalRecorder recorder(&config);

    config.setWindowState(Qt::WindowMaximized);
    config.setDisableHeadTransitionOnVideo(true);

    QCOMPARE(config.windowState(), Qt::WindowMaximized);
    QVERIFY(config.disableHeadTransitionOnVideo());
    // Recording starts before both setters, so an empty list proves neither of them signalled.
    QCOMPARE(recorder.names, QStringList());
}

// The rows show the id rules: a case-insensitive WID prefix followed by exactly nine digits; empty
// or number 1 is the main window, 5 and 10 are neither, and 11 up to 999999999 are sub windows.
void TestTvwConfig::windowIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("main");
    QTest::addColumn<bool>("sub");

    QTest::newRow("empty is the main window") << "" << true << false;
    QTest::newRow("main id") << "WID000000001" << true << false;
    QTest::newRow("main id lower case") << "wid000000001" << true << false;
    QTest::newRow("2 to 10 are reserved") << "WID000000005" << false << false;
    QTest::newRow("10 is reserved") << "WID000000010" << false << false;
    QTest::newRow("first sub window") << "WID000000011" << false << true;
    QTest::newRow("lower-case prefix") << "wid000000011" << false << true;
    QTest::newRow("largest") << "WID999999999" << false << true;
    // Eight or ten digits, a non-digit or another prefix make an id neither main nor sub.
    QTest::newRow("eight digits") << "WID00000011" << false << false;
    QTest::newRow("ten digits") << "WID0000000011" << false << false;
    QTest::newRow("not a number") << "WID00000001X" << false << false;
    QTest::newRow("other prefix") << "XID000000011" << false << false;
}

void TestTvwConfig::windowIds()
{
    QFETCH(QString, id);
    QFETCH(bool, main);
    QFETCH(bool, sub);

    QCOMPARE(TvwConfig::isMainWindowId(id), main);
    QCOMPARE(TvwConfig::isSubWindowId(id), sub);
}

void TestTvwConfig::setId_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("signalsEmitted");
    QTest::addColumn<bool>("sub");

    // An id change emits idChanged and then isSubTypeChanged, in that order.
    const QStringList both{"idChanged", "isSubTypeChanged"};
    // A reserved id is ignored, so the empty start id stays and nothing is signalled.
    QTest::newRow("reserved id ignored") << ""
                                         << "WID000000005"
                                         << "" << QStringList() << false;
    // An accepted id is stored in upper case.
    QTest::newRow("sub id accepted in upper case") << ""
                                                   << "wid000000011"
                                                   << "WID000000011" << both << true;
    // An id that differs only in letter case counts as the same id: the stored form stays and
    // nothing is signalled.
    QTest::newRow("same id in lower case") << "WID000000011"
                                           << "wid000000011"
                                           << "WID000000011" << QStringList() << true;
    QTest::newRow("main id accepted") << "WID000000011"
                                      << "WID000000001"
                                      << "WID000000001" << both << false;
    // An empty id is accepted as the main window and clears the sub type.
    QTest::newRow("empty id stored") << "WID000000011"
                                     << ""
                                     << "" << both << false;
    QTest::newRow("same id") << "WID000000011"
                             << "WID000000011"
                             << "WID000000011" << QStringList() << true;
}

void TestTvwConfig::setId()
{
    QFETCH(QString, start);
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QFETCH(QStringList, signalsEmitted);

    TvwConfig config;
    // The start id is set before the recorder exists, so its signals do not count.
    config.setId(start);
    SignalRecorder recorder(&config);
    QSignalSpy subSpy(&config, &TvwConfig::isSubTypeChanged);

    config.setId(id);

    QCOMPARE(config.id(), expected);
    QCOMPARE(recorder.names, signalsEmitted);
    QTEST(config.isSubType(), "sub");
    // isSubTypeChanged carries the new sub state, and it is checked only when the signal was
    // emitted.
    if (!subSpy.isEmpty())
        QTEST(subSpy.first().first().toBool(), "sub");
}

void TestTvwConfig::setterLock()
{
    TvwConfig config;
    // While locked, the content stretch, transition type and transition direction setters ignore
    // writes without signalling, but duration is still stored and signalled; unLockSetter makes
    // them take effect again.
    config.lockSetter();
    SignalRecorder recorder(&config);

    config.setContentStretch(1);
    config.setTransTypeNumber(5);
    config.setTransDirections(4);
    QCOMPARE(recorder.names, QStringList());
    QCOMPARE(config.contentStretch(), 2);
    QCOMPARE(config.transTypeNumber(), 2);
    QCOMPARE(config.transDirections(), 0);

    config.setDuration(7000);
    QCOMPARE(recorder.names, QStringList{"durationChanged"});

    config.unLockSetter();
    config.setContentStretch(1);
    QCOMPARE(config.contentStretch(), 1);
}

void TestTvwConfig::colorTexts()
{
    TvwConfig config;
    // Both colours start as black, so the first write of red in the loop is a real change.
    config.setBackgroundColor(Qt::black);
    config.setTransColor(Qt::black);

    // The background and transition colour text pairs are checked one after the other under the
    // same rules.
    for (const QString& which : {QStringLiteral("background"), QStringLiteral("trans")}) {
        const QString textProperty = which + "ColorText";
        const QString colorSignal = which + "ColorChanged";
        const QString textSignal = which + "ColorTextChanged";
        const QMetaProperty text = propertyOf(config, textProperty);
        const QMetaProperty color = propertyOf(config, which + "Color");
        SignalRecorder recorder(&config);
        // Keeps the argument each text signal carries, so the spelling it announces can be
        // checked.
        QSignalSpy textSpy(&config, text.notifySignal());

        text.write(&config, "#ff0000");
        // A valid text sets the colour first and then the text, so the colour signal comes before
        // the text signal.
        QCOMPARE(recorder.names, (QStringList{colorSignal, textSignal}));
        QCOMPARE(color.read(&config).value<QColor>(), QColor(Qt::red));

        // Writing the same text again emits nothing, leaving two names.
        text.write(&config, "#ff0000");
        QCOMPARE(recorder.names.size(), 2);

        // Only the letter case differs: the colour stays, the text is announced as written.
        text.write(&config, "#FF0000");
        QCOMPARE(recorder.names, (QStringList{colorSignal, textSignal, textSignal}));
        QCOMPARE(textSpy.last().first().toString(), QStringLiteral("#FF0000"));
        QCOMPARE(text.read(&config).toString(), QStringLiteral("#ff0000"));
    }
}

void TestTvwConfig::colorTextsKeepOnlyColours_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("signalCount");

    struct Row
    {
        const char* tag;
        const char* text;
        QColor expected;
        int signalCount;
    };
    // Each valid text gives two signals, for the colour and the text; "#1a2" doubles each digit to
    // 0x11, 0xaa and 0x22; incomplete or non-hex texts keep red and emit nothing.
    const Row rows[] = {
        {"six digits", "#1a2b3c", QColor(0x1a, 0x2b, 0x3c), 2},
        {"three digits stand doubled", "#1a2", QColor(0x11, 0xaa, 0x22), 2},
        {"five digits", "#12456", QColor(Qt::red), 0},
        {"number sign only", "#", QColor(Qt::red), 0},
        {"empty", "", QColor(Qt::red), 0},
        {"no hex digits", "#12g456", QColor(Qt::red), 0},
    };
    // Every row is added for both background and trans, tagged as in "trans: five digits".
    for (const char* which : {"background", "trans"}) {
        for (const Row& row : rows) {
            QTest::addRow("%s: %s", which, row.tag)
                << QString::fromLatin1(which) << QString::fromLatin1(row.text) << row.expected
                << row.signalCount;
        }
    }
}

// A half-typed colour text leaves the last complete colour in place, so that it is never
// stored in its stead; the background and the transition follow the same rule.
void TestTvwConfig::colorTextsKeepOnlyColours()
{
    QFETCH(QString, which);
    QFETCH(QString, text);
    QFETCH(QColor, expected);
    QFETCH(int, signalCount);

    TvwConfig config;
    const QMetaProperty color = propertyOf(config, which + "Color");
    // Red is set before the recorder starts, so only the text write's signals are counted.
    QVERIFY(color.write(&config, QColor(Qt::red)));
    SignalRecorder recorder(&config);

    // The write succeeds even when the text is rejected, so only the colour and the signal count
    // show the outcome.
    QVERIFY(propertyOf(config, which + "ColorText").write(&config, text));

    QCOMPARE(color.read(&config).value<QColor>(), expected);
    // Whatever text was written, the stored colour is never invalid.
    QVERIFY(color.read(&config).value<QColor>().isValid());
    QCOMPARE(recorder.names.size(), signalCount);
}

void TestTvwConfig::transDirectionsCarryTheValueInEffect()
{
    TvwConfig config;
    config.setTransTypeNumber(TvwDefs::TT_Wipe);
    config.setTransDirections(TvwDefs::DIR_TopToBottom);
    // The spy starts after the direction is set to top-to-bottom, so it only sees the refused
    // write.
    QSignalSpy spy(&config, &TvwConfig::transDirectionsChanged);

    // Wipe does not allow "to outside": its default direction holds instead.
    config.setTransDirections(TvwDefs::DIR_ToOutside);

    // The refused direction is replaced by Wipe's default, left-to-right, and that value is stored
    // and signalled as the one in effect.
    QCOMPARE(config.transDirections(), int(TvwDefs::DIR_LeftToRight));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), int(TvwDefs::DIR_LeftToRight));

    // Refused again while the default already holds: nothing changed, nothing signalled.
    config.setTransDirections(TvwDefs::DIR_ToOutside);
    QCOMPARE(spy.count(), 1);
}

void TestTvwConfig::typeChangeSignalsResetDirections()
{
    TvwConfig config;
    config.setTransTypeNumber(TvwDefs::TT_Wipe);
    config.setTransDirections(TvwDefs::DIR_BottomToTop);
    SignalRecorder recorder(&config);
    QSignalSpy spy(&config, &TvwConfig::transDirectionsChanged);

    // Switching from Wipe to Star emits the type signal and then the directions signal, and resets
    // the direction to to-outside.
    config.setTransTypeNumber(TvwDefs::TT_Star);

    QCOMPARE(recorder.names, (QStringList{"transTypeNumberChanged", "transDirectionsChanged"}));
    QCOMPARE(spy.first().first().toInt(), int(TvwDefs::DIR_ToOutside));
    QCOMPARE(config.transDirections(), int(TvwDefs::DIR_ToOutside));
}

void TestTvwConfig::raiseAllPropertySignals()
{
    TvwConfig config;
    config.setTransTypeNumber(TvwDefs::TT_Wipe);
    config.setTransDirections(TvwDefs::DIR_RightToLeft);
    config.setDataDirPath("/srv/content");
    SignalRecorder recorder(&config);
    // This signal carries the mask of directions the current type allows, and then the direction
    // in effect.
    QSignalSpy model(&config, &TvwConfig::changeTransDirectionModelRequested);
    // Captures the value the default scaling factor signal carries when raised.
    QSignalSpy scaling(&config, &TvwConfig::motionEffectDefaultScalingFactorChanged);

    // Emits exactly the listed signals, in that order, whether or not any value has changed; id,
    // name and windowRect are not among them.
    config.raiseAllPropertySignals();

    const QStringList expected{"durationChanged",
                               "transDurationChanged",
                               "dataDirPathChanged",
                               "backgroundColorTextChanged",
                               "dataDirPathValidationChanged",
                               "transTypeNumberChanged",
                               "changeTransDirectionModelRequested",
                               "contentStretchChanged",
                               "navigationEnabledChanged",
                               "freeAnimationButtonEnabledChanged",
                               "transColorTextChanged",
                               "httpCacheTypeChanged",
                               "pdfOnlyFirstPageChanged",
                               "correctingImageOrientationWithExifChanged",
                               "motionEffectDefaultScalingFactorChanged",
                               "motionEffectScalingFactorChanged",
                               "motionEffectTypeChanged",
                               "motionEffectDirectionChanged",
                               "motionEffectResizeTypeChanged"};
    QCOMPARE(recorder.names, expected);
    // Wipe allows the four edge directions.
    QCOMPARE(model.first().at(0).toInt(), int(TvwDefs::DIR_LeftToRight | TvwDefs::DIR_TopToBottom |
                                              TvwDefs::DIR_RightToLeft | TvwDefs::DIR_BottomToTop));
    // The second argument is the direction set above, right-to-left.
    QCOMPARE(model.first().at(1).toInt(), int(TvwDefs::DIR_RightToLeft));
    // The default scaling factor signal carries the default value, 1.2.
    QCOMPARE(scaling.first().first().toDouble(), 1.2);
}

void TestTvwConfig::raiseWindowPositionSignals()
{
    TvwConfig config;
    // The state is stored silently, as silentSetters shows, so only the raise below announces it.
    config.setWindowState(Qt::WindowMaximized);
    SignalRecorder recorder(&config);
    QSignalSpy state(&config, &TvwConfig::windowStateChanged);

    config.raiseWindowPositionSignals();

    // The rect signal comes before the state signal, and the state signal carries the maximized
    // state stored above.
    QCOMPARE(recorder.names, (QStringList{"windowRectChanged", "windowStateChanged"}));
    QCOMPARE(state.first().first().value<Qt::WindowState>(), Qt::WindowMaximized);
}

void TestTvwConfig::usingFFmpegSetsMediaBackend()
{
    TvwConfig config;
    // Sets the process environment variable QT_MEDIA_BACKEND to ffmpeg or gstreamer, and the value
    // stays set for the rest of the process.
    config.setUsingFFmpeg(true);
    QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), QByteArray("ffmpeg"));
    config.setUsingFFmpeg(false);
    QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), QByteArray("gstreamer"));
}

void TestTvwConfig::effectiveSchedulePath()
{
    TvwConfig config;
    // With the default file in use, the effective schedule path is schedule.tvscd inside the
    // config directory.
    config.setConfigDirPath("/srv/config");
    QSignalSpy spy(&config, &TvwConfig::effectiveSchedulePathChanged);
    const QString defaultFile = QStringLiteral("/srv/config/schedule.tvscd");

    // useDefaultScheduleFile starts true, so setting an own path leaves the effective path
    // unchanged and emits nothing.
    config.setSchedulePath("/srv/own.tvscd");
    QCOMPARE(config.effectiveSchedulePath(), defaultFile);
    QCOMPARE(spy.count(), 0);

    // Turning the default off makes the own path effective and signals once.
    config.setUseDefaultScheduleFile(false);
    QCOMPARE(config.effectiveSchedulePath(), QStringLiteral("/srv/own.tvscd"));
    QCOMPARE(spy.count(), 1);

    // Going back to the default keeps the specified file for the next switch.
    config.setUseDefaultScheduleFile(true);
    QCOMPARE(config.effectiveSchedulePath(), defaultFile);
    QCOMPARE(config.schedulePath(), QStringLiteral("/srv/own.tvscd"));
    QCOMPARE(spy.count(), 2);
    // The signal carries the new effective path.
    QCOMPARE(spy.last().first().toString(), defaultFile);
}

void TestTvwConfig::pathForFileDialog_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    QTest::newRow("network path") << "//server/x"
                                  << "file:///server/x";
    QTest::newRow("absolute path") << "/srv/content"
                                   << "file:///srv/content";
    // Text that already has a file scheme passes unchanged, whatever the case of the scheme.
    QTest::newRow("url unchanged") << "FILE:///C:/x"
                                   << "FILE:///C:/x";
}

void TestTvwConfig::pathForFileDialog()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(TvwConfig::pathForFileDialog(path), expected);
}

void TestTvwConfig::validateFolderPath()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("a.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();

    // Only an existing absolute folder passes; the root folder, a relative path, a regular file
    // and a missing path are all rejected.
    QVERIFY(TvwConfig::validateFolderPath(dir.path()));
    QVERIFY(!TvwConfig::validateFolderPath("/"));
    QVERIFY(!TvwConfig::validateFolderPath("relative/folder"));
    QVERIFY(!TvwConfig::validateFolderPath(file.fileName()));
    QVERIFY(!TvwConfig::validateFolderPath(dir.filePath("missing")));
}

void TestTvwConfig::textHelpers()
{
    // Text lookup matches case: "uniform" and "Uniform" give different numbers, and an unknown
    // text gives -1.
    QCOMPARE(TvwConfig::contentStretchByText("uniform"), 0);
    QCOMPARE(TvwConfig::contentStretchByText("Uniform"), 1);
    QCOMPARE(TvwConfig::contentStretchByText("Common"), -1);
    QCOMPARE(TvwConfig::contentStretchTextByNumber(7), QStringLiteral("Fill"));
    QCOMPARE(TvwConfig::contentStretchTextByNumber(2), QStringLiteral("UniformToFill"));
    // The alpha channel is dropped, so the text always has six hex digits.
    QCOMPARE(TvwConfig::colorToHexadecimalTriplet(QColor(255, 0, 0, 10)),
             QStringLiteral("#ff0000"));
    QCOMPARE(TvwConfig::nameToColor("red"), QColor(Qt::red));
    // A file URL becomes a native path with %20 decoded to a space.
    QCOMPARE(TvwConfig::pathToNative("file:///srv/a%20b"), QStringLiteral("/srv/a b"));
    // The manual version matches the version segment at the end of the default manualUrl.
    QCOMPARE(TvwConfig::manualVersion(), QStringLiteral("30"));
    QCOMPARE(TvwConfig::qtVersionMajor(), 6u);
}

void TestTvwConfig::forceEmitPropertyChanged()
{
    TvwConfig config;
    QSignalSpy spy(&config, &TvwConfig::nameChanged);
    // Property names match case, so "Name" emits nothing while "name" emits nameChanged once.
    config.forceEmitPropertyChanged("Name");
    QCOMPARE(spy.count(), 0);
    config.forceEmitPropertyChanged("name");
    QCOMPARE(spy.count(), 1);
}

void TestTvwConfig::applyPinnedWindowInfo()
{
    TvwConfig config;
    TvwPinnedWindowInfo info;
    info.setWindowRect(QRect(10, 10, 200, 100));
    info.setMonitorDpi(144);
    SignalRecorder recorder(&config);

    // Applying with true stores the info silently, as the unchanged recorder and the stored DPI of
    // 144 show.
    config.applyPinnedWindowInfo(info, true);
    QCOMPARE(recorder.names, QStringList());
    QCOMPARE(config.pinnedMonitorDpi(), 144);

    info.setMonitorRect(QRect(0, 0, 1920, 1080));
    // Applying with false emits pinnedWindowChanged and then pinnedMonitorRectChanged.
    config.applyPinnedWindowInfo(info, false);
    QCOMPARE(recorder.names, (QStringList{"pinnedWindowChanged", "pinnedMonitorRectChanged"}));

    // Applying the same info again changes nothing and emits nothing.
    config.applyPinnedWindowInfo(info, false);
    QCOMPARE(recorder.names.size(), 2);
}

void TestTvwConfig::copyFrom()
{
    TvwConfig source;
    source.setId("WID000000011");
    source.setName("Lobby");
    source.setWindowRect(QRect(1, 2, 3, 4));
    source.setDataDirPath("/srv/source");
    source.setDuration(9000);
    source.setTransTypeNumber(TvwDefs::TT_Slide);
    source.setNavigationEnabled(true);
    source.setConfigDirPath("/srv/config");

    TvwConfig kept;
    SignalRecorder recorder(&kept);
    // With all three flags true, the copy keeps its own id, name, window rect and data folder,
    // takes duration, transition type and config folder from source, and emits no signals.
    kept.copyFrom(source, true, true, true);
    QCOMPARE(kept.id(), QString());
    QCOMPARE(kept.name(), QString());
    QCOMPARE(kept.windowRect(), QRect(100, 100, 800, 600));
    QCOMPARE(kept.dataDirPath(), QDir::homePath() + "/Pictures");
    QCOMPARE(kept.duration(), 9000);
    QCOMPARE(kept.transTypeNumber(), int(TvwDefs::TT_Slide));
    QCOMPARE(kept.configDirPath(), QStringLiteral("/srv/config"));
    // navigationEnabled stays at its default, so it is not among the values copied here.
    QVERIFY(!kept.navigationEnabled());
    QCOMPARE(recorder.names, QStringList());

    TvwConfig copied;
    // With all three flags false, the id, name, window rect and data folder are copied as well.
    copied.copyFrom(source, false, false, false);
    QCOMPARE(copied.id(), QStringLiteral("WID000000011"));
    QCOMPARE(copied.name(), QStringLiteral("Lobby"));
    QCOMPARE(copied.windowRect(), QRect(1, 2, 3, 4));
    QCOMPARE(copied.dataDirPath(), QStringLiteral("/srv/source"));
}

QTEST_MAIN(TestTvwConfig)
#include "tst_tvwconfig.moc"
