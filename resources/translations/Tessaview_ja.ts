<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>AngleComplex</name>
    <message>
        <source>Defined Angle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomBar</name>
    <message>
        <source>Morlande Inc.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorFields</name>
    <message>
        <source>Select Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select the color.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ColorPicker</name>
    <message>
        <source>Select Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select the color.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Others</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tools</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About This App</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPage</name>
    <message>
        <source>Title is here</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageAbout</name>
    <message>
        <source>App Name: </source>
        <translation>アプリ名: </translation>
    </message>
    <message>
        <source>See Software License...</source>
        <translation>ソフトウェア ライセンスを参照...</translation>
    </message>
    <message>
        <source>Version: </source>
        <translation>バージョン: </translation>
    </message>
</context>
<context>
    <name>ConfigPageBasic</name>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the data folder path, or drag and drop the folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified folder path is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to the data folder field from Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Data Folder Path Validation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contents Playback Order</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder Hierarchy Depth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Subfolders are not included -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refer to the main window settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enabled, the main window settings are used, with some exceptions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic startup by the main window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Logging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Folder Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Within the specified folder, a subfolder named after the window ID -&lt;strong&gt;%1&lt;/strong&gt;- is created, and log files are stored there.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter the log folder path or drag and drop a folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified log folder path is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to the log folder path field from Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to default path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate Log Folder Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log Retention (Days)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatically deletes logs after the number of days specified here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log content start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To create or edit a schedule file, please use the &lt;b&gt;Tessaview Scheduler&lt;/b&gt;. For details, refer to the &lt;a href=&quot;%1&quot; style=&quot;color:%2;&quot;&gt;online manual&lt;/a&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use default data folder when schedule type is &quot;Not Scheduled&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule File Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Specify the schedule file path, or drag and drop the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified schedule file path is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste to the schedule file field from Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Validate Schedule File Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Holiday Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Schedule File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>From Shared File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View Schedule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Launches the Tessaview scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>requires separate installation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview Scheduler not found. Please check if it is installed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageBehavior</name>
    <message>
        <source>Duration for each content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1/10 second increments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video playback use its own duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using values embedded in the file name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select the color of the transition.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Angle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable Transition on Video Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview Transition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Preview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageHelp</name>
    <message>
        <source>You can see the manual using your browser via the Internet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open the manual with a browser</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageMotionEffect</name>
    <message>
        <source>This feature gives motion to the display of images and PDFs.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use Motion Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scaling Factor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Step by 0.01</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference Point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview Motion Effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Duration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sec.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- This duration is specified only for Preview. -</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EffectType:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale Type:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageOthers</name>
    <message>
        <source>Color of content empty area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select the background color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can select the color of the content free area and background.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stretch Content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Disk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cache will remain even after Tessaview is terminated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cache will disappear when Tessaview is closed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Cache</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cache will not be used.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Only First Page in PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Mouse Pointer on This App</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct Image Orientation with EXIF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand the Video Playback Buffer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling this may improve video playback quality at low resolutions. However, performance may be reduced.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Start after Sign-in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast Adjustment - BT.2020 Only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Using FFmpeg for Video Playback</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling this may improve video playback. If you have a &quot;WMV&quot; video, turn this off. Otherwise the video will play very slowly.
Tessaview should be restarted after changing the check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the Control Bar at Regular Intervals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enabling this improve the hiding sensitivity of the control bar. Enable this if the control bar does not disappear after starting Tessaview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prevent Monitor Power Off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When enabled, prevent monitor power off and sleep by OS settings.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pressing Key with a Click Required to Show the Control Bar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shift</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Debugging</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigation Buttons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is resized to fill the display area.
The aspect ratio is not preserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is resized to fill the display area while
 it preserves its native aspect ratio.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uniform to Fill</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content is resized to fill the display area while
 it preserves its native aspect ratio.
If the aspect ratio of the display area differs from the source,
 the source content is clipped to fit in the display area dimensions.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageTools</name>
    <message>
        <source>You can launch tools that work with Tessaview.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview Process Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;Tessaview Process Monitor&quot; can monitor the running of Tessaview and automatically start it if it is stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview Scheduler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview Scheduler not found. Please check if it is installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview Scheduler lets you create and edit schedules (requires separate installation).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConfigPageWindow</name>
    <message>
        <source>Window Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input a name for this window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the window type is &quot;Main&quot;, the window name can be empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Topmost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manage Sub Windows</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DateSelector</name>
    <message>
        <source>Year</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Month</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayShiftMenu</name>
    <message>
        <source>Move to Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This Monitor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExpandingMarker</name>
    <message>
        <source>Collapse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expand</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LicenseView</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Licenses</source>
        <translation>ライセンス</translation>
    </message>
    <message>
        <source>Reading License......</source>
        <translation>ライセンスを読み込んでいます......</translation>
    </message>
</context>
<context>
    <name>MessageArea</name>
    <message>
        <source>No message</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PinnedValues</name>
    <message>
        <source>Pinned Values - physical pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Monitor] left:%1 top:%2 width:%3 height:%4 dpi:%5
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[Window] left:%1 top:%2 width:%3 height:%4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plon::KcDataInfo</name>
    <message>
        <source>The specified date and time is invalid.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified data path is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified data path does not exist. (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the file. %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Plon::KcExecutableInfo</name>
    <message>
        <source>Shuts down the computer completely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restarts the computer completely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saves your session to disk and powers off the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Put the computer to sleep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PositionAndSizeBox</name>
    <message>
        <source>Position and Size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open move and resize window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move To</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top-Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top-Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Center</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom-Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom-Right</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PositionAndSizeWindow</name>
    <message>
        <source>Close</source>
        <translation type="unfinished">閉じる</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Settings could not be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScheduleChecker</name>
    <message>
        <source>View Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Date</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Day of Week</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Property</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You can view the schedule stored in the schedule file that is set to run at the specified date and time.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set to current time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows schedules set to run at the specified date and time</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubWindowManager</name>
    <message>
        <source>Number of Sub Windows: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create new sub window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SubWindowManagerItem</name>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximized</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">不明</translation>
    </message>
    <message>
        <source>ID: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not Running</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit Properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit Sub Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Sub Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub Window Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish edit mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input the sub window name.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Window State</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit sub window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start sub window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete sub window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TextFieldContextMenu</name>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in Finder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in Explorer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeSelector</name>
    <message>
        <source>Hour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minute</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvwSharedMemoryClaim</name>
    <message>
        <source>%1 is held by process %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot claim %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TvwTransition</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fade via Color</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wipe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blind</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Star</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Circle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwCommon</name>
    <message>
        <source>Entries left out of &quot;%1&quot; because their names are not valid UTF-8: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwConfig</name>
    <message>
        <source>Failed to open the database of the config.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to execute the SQL to get a table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to read the SQL to create the table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to create the table of database for config.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Id is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the database of the config.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to open the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The record of Id (%1) was not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to open the database of the configuration.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to insert a record to the database.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This data contains no Id.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to execute the SQL for the database of the configuration.(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting Load Error

There is no folder for the setting file.
And creation of the folder failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Sub Window</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwConfigManager</name>
    <message>
        <source>The settings could not be saved.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwContentManager</name>
    <message>
        <source>The configuration dose not exist at Content Manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data folder path is empty at startup.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data folder path has been set at startup. Path: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while processing the media. Switching to the next item. (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modified data folder path is empty; resulting display is black.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data folder path has been changed. New path: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwDirectionModel</name>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left to Right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom to Top</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right to Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Top to Bottom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Outside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To Inside</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uncurl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Random</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwLog</name>
    <message>
        <source>Content Start</source>
        <translation>コンテンツ開始</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>情報</translation>
    </message>
    <message>
        <source>Notice</source>
        <translation>通知</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>警告</translation>
    </message>
    <message>
        <source>Critical</source>
        <translation>重大</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>Logging started</source>
        <translation>ログが開始されました</translation>
    </message>
    <message>
        <source>Logging will end</source>
        <translation>ログが終了します</translation>
    </message>
    <message>
        <source>Expired log file deleted (%1)</source>
        <translation>期限切れのログファイルが削除されました (%1)</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwManager</name>
    <message>
        <source>Tessaview will end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Settings view shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwMediaInfo</name>
    <message>
        <source>Image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Video</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Web</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Extra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PDF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">不明</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwOutwardActions</name>
    <message>
        <source>%1 version %2
%3
This program uses the Qt framework under the GNU Lesser General Public License version 3, and further libraries whose notices follow.</source>
        <translation>%1 バージョン %2
%3
このプログラムは Qt フレームワークを GNU 劣等一般公衆利用許諾書 (LGPL) バージョン 3 の下で使用しています。その他のライブラリの告知は後に続きます。</translation>
    </message>
    <message>
        <source>Tessaview Process Monitor is not found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to start Tessaview Process Monitor.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwPlayingControl</name>
    <message>
        <source>Tessaview started</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview paused</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview stopped</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwScreenManager</name>
    <message>
        <source>A critical error occured. The &apos;rootContent&apos; could not be found.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This media type is not supported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A critical error occured. The content item could not be created.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type: %1; Path: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; Url: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>; Page: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwWindowManager</name>
    <message>
        <source>No Error</source>
        <translation>エラーはありません</translation>
    </message>
    <message>
        <source>The name cannot be empty.</source>
        <translation>名前を空にすることはできません。</translation>
    </message>
    <message>
        <source>This name is already used.</source>
        <translation>この名前は既に使用されています。</translation>
    </message>
    <message>
        <source>The name was failed to update.</source>
        <translation>名前の更新に失敗しました。</translation>
    </message>
    <message>
        <source>New Sub Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The name could not be checked: the settings cannot be read or written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwWindowMonitor</name>
    <message>
        <source>Failed to start the process with %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Rect command was rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Screen command was rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Window State command was rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set Window Pinning command was rejected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to stop the process with %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwa::WinJumpList</name>
    <message>
        <source>Show on This Monitor</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tvwc::TvContentReader_Thr</name>
    <message>
        <source>pageIndex must be -1 or greater.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The content type is unsupported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while reading the image file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pdf file cannot be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pdf file does not have a page.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The specified page index is over page count. The page count is %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot get an image from the pdf file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pdf file does not exist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The pdf file can not be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occurred while reading the pdf file.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ValidatedPathField</name>
    <message>
        <source>Browse...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WinKeepAwake</name>
    <message>
        <source>Playing content</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished">閉じる</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit Full Screen Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tessaview</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
