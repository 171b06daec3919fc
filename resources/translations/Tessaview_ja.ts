<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>AngleComplex</name>
    <message>
        <source>Defined Angle</source>
        <translation>定義済みの角度</translation>
    </message>
</context>
<context>
    <name>BottomBar</name>
    <message>
        <source>Morlande Inc.</source>
        <translation>Morlande Inc.</translation>
    </message>
</context>
<context>
    <name>ColorFields</name>
    <message>
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
    <message>
        <source>You can select the color.</source>
        <translation>色を選択できます。</translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation>#RRGGBB</translation>
    </message>
</context>
<context>
    <name>ColorPicker</name>
    <message>
        <source>Select Color</source>
        <translation>色の選択</translation>
    </message>
    <message>
        <source>You can select the color.</source>
        <translation>色を選択できます。</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>HSL</source>
        <translation>HSL</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation>#RRGGBB</translation>
    </message>
    <message>
        <source>R</source>
        <translation>赤(R)</translation>
    </message>
    <message>
        <source>G</source>
        <translation>緑(G)</translation>
    </message>
    <message>
        <source>B</source>
        <translation>青(B)</translation>
    </message>
    <message>
        <source>H</source>
        <translation>色相(H)</translation>
    </message>
    <message>
        <source>S</source>
        <translation>彩度(S)</translation>
    </message>
    <message>
        <source>L</source>
        <translation>輝度(L)</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>Config</name>
    <message>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>ウインドウ</translation>
    </message>
    <message>
        <source>Behavior</source>
        <translation>動作</translation>
    </message>
    <message>
        <source>Motion Effect</source>
        <translation>動作効果</translation>
    </message>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>Tools</source>
        <translation>ツール</translation>
    </message>
    <message>
        <source>About</source>
        <translation>アプリについて</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Close Settings</source>
        <translation>設定を閉じる</translation>
    </message>
    <message>
        <source>Basic Settings</source>
        <translation>基本の設定</translation>
    </message>
    <message>
        <source>Window Settings</source>
        <translation>ウインドウ設定</translation>
    </message>
    <message>
        <source>Other Settings</source>
        <translation>その他の設定</translation>
    </message>
    <message>
        <source>About This App</source>
        <translation>このアプリについて</translation>
    </message>
</context>
<context>
    <name>ConfigPage</name>
    <message>
        <source>Title is here</source>
        <translation>タイトルはここ</translation>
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
    <message>
        <source>Copyright (C) Morlande Inc. All rights reserved.</source>
        <translation>Copyright (C) Morlande Inc. 無断転載・複製を禁じます。</translation>
    </message>
</context>
<context>
    <name>ConfigPageBasic</name>
    <message>
        <source>Theme</source>
        <translation>テーマ</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>ライト</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>ダーク</translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation>データ フォルダ</translation>
    </message>
    <message>
        <source>Specify the data folder path, or drag and drop the folder</source>
        <translation>データフォルダのパスを指定する、またはフォルダをドラッグ＆ドロップしてください</translation>
    </message>
    <message>
        <source>The specified folder path is invalid.</source>
        <translation>指定されたフォルダのパスは無効です。</translation>
    </message>
    <message>
        <source>Paste to the data folder field from Clipboard</source>
        <translation>クリップボードからデータフォルダー入力欄に貼り付ける</translation>
    </message>
    <message>
        <source>Enable Data Folder Path Validation</source>
        <translation>データフォルダのパス検証を有効化</translation>
    </message>
    <message>
        <source>Contents Playback Order</source>
        <translation>コンテンツの表示順</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Folder Hierarchy Depth</source>
        <translation>フォルダ階層の深さ</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>ランダム（無作為）</translation>
    </message>
    <message>
        <source>- Subfolders are not included -</source>
        <translation>- サブフォルダは対象外 -</translation>
    </message>
    <message>
        <source>Refer to the main window settings</source>
        <translation>メインウインドウの設定を参照する</translation>
    </message>
    <message>
        <source>When enabled, the main window settings are used, with some exceptions.</source>
        <translation>有効にすると、いくつかの項目を除きメインウインドウの設定が使用されます。</translation>
    </message>
    <message>
        <source>Automatic startup by the main window</source>
        <translation>メインウインドウからの自動起動</translation>
    </message>
    <message>
        <source>Enable Logging</source>
        <translation>ログを有効化</translation>
    </message>
    <message>
        <source>Log Folder Path</source>
        <translation>ログフォルダのパス</translation>
    </message>
    <message>
        <source>Within the specified folder, a subfolder named after the window ID -&lt;strong&gt;%1&lt;/strong&gt;- is created, and log files are stored there.</source>
        <translation>ここで指定したフォルダ内にウインドウID名 -&lt;strong&gt;%1&lt;/strong&gt;- のサブフォルダが作成され、そこへログファイルが追加されます。</translation>
    </message>
    <message>
        <source>Enter the log folder path or drag and drop a folder</source>
        <translation>ログフォルダのパスを入力またはフォルダをドラッグ＆ドロップ</translation>
    </message>
    <message>
        <source>The specified log folder path is invalid.</source>
        <translation>指定されたログフォルダのパスが不正です。</translation>
    </message>
    <message>
        <source>Paste to the log folder path field from Clipboard</source>
        <translation>クリップボードからログフォルダのパス入力欄へ貼り付ける</translation>
    </message>
    <message>
        <source>Reset to default path</source>
        <translation>デフォルトのパスへ戻す</translation>
    </message>
    <message>
        <source>Validate Log Folder Path</source>
        <translation>ログフォルダのパスを検証する</translation>
    </message>
    <message>
        <source>Log Retention (Days)</source>
        <translation>ログ有効期限(日数)</translation>
    </message>
    <message>
        <source>Automatically deletes logs after the number of days specified here.</source>
        <translation>ここで指定した日数を超えたログは自動的に削除されます。</translation>
    </message>
    <message>
        <source>Log content start</source>
        <translation>コンテンツ開始を記録する</translation>
    </message>
    <message>
        <source>Use Schedule</source>
        <translation>スケジュールを使用する</translation>
    </message>
    <message>
        <source>To create or edit a schedule file, please use the &lt;b&gt;Tessaview Scheduler&lt;/b&gt;. For details, refer to the &lt;a href=&quot;%1&quot; style=&quot;color:%2;&quot;&gt;online manual&lt;/a&gt;.</source>
        <translation>スケジュールファイルの作成や編集を行うためには&lt;b&gt;Tessaviewスケジューラ&lt;/b&gt;を使用してください。詳細は&lt;a href=&quot;%1&quot; style=&quot;color:%2;&quot;&gt;オンラインマニュアル&lt;/a&gt;を参照してください。</translation>
    </message>
    <message>
        <source>Use default data folder when schedule type is &quot;Not Scheduled&quot;</source>
        <translation>スケジュールの種類が「スケジュールなし」の場合デフォルトのデータフォルダを使用する</translation>
    </message>
    <message>
        <source>Schedule File Source</source>
        <translation>スケジュールファイルの参照先</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>Specify file</source>
        <translation>スケジュールファイルを指定</translation>
    </message>
    <message>
        <source>Specify the schedule file path, or drag and drop the file</source>
        <translation>スケジュールファイルを指定、またはファイルをドラッグ＆ドロップ</translation>
    </message>
    <message>
        <source>The specified schedule file path is invalid.</source>
        <translation>指定されたスケジュールファイルのパスは無効です。</translation>
    </message>
    <message>
        <source>Paste to the schedule file field from Clipboard</source>
        <translation>クリップボードからスケジュールファイル入力欄に貼り付ける</translation>
    </message>
    <message>
        <source>Validate Schedule File Path</source>
        <translation>スケジュールファイルのパスを検証する</translation>
    </message>
    <message>
        <source>Holiday Source</source>
        <translation>祝日の参照先</translation>
    </message>
    <message>
        <source>From Schedule File</source>
        <translation>スケジュールファイル内</translation>
    </message>
    <message>
        <source>From Shared File</source>
        <translation>共通のファイル内</translation>
    </message>
    <message>
        <source>View Schedule</source>
        <translation>スケジュール表示</translation>
    </message>
    <message>
        <source>Tessaview Scheduler</source>
        <translation>Tessaviewスケジューラ</translation>
    </message>
    <message>
        <source>Launches the Tessaview scheduler</source>
        <translation>Tessaviewスケジューラを起動する</translation>
    </message>
    <message>
        <source>requires separate installation</source>
        <translation>別途インストールが必要</translation>
    </message>
    <message>
        <source>Tessaview Scheduler not found. Please check if it is installed.</source>
        <translation>Tessaviewスケジューラが見つかりません。インストール済かどうかを確認してください。</translation>
    </message>
</context>
<context>
    <name>ConfigPageBehavior</name>
    <message>
        <source>Duration for each content</source>
        <translation>コンテンツごとの表示時間</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>1/10 second increments</source>
        <translation>1/10秒単位</translation>
    </message>
    <message>
        <source>Video playback uses its own duration</source>
        <translation>動画は動画自体の再生時間を使用する</translation>
    </message>
    <message>
        <source>Using values embedded in the file name</source>
        <translation>ファイル名に埋め込まれた値を使用する</translation>
    </message>
    <message>
        <source>Transition</source>
        <translation>トランジション</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>色</translation>
    </message>
    <message>
        <source>You can select the color of the transition.</source>
        <translation>トランジションの色を選択できます。</translation>
    </message>
    <message>
        <source>Angle</source>
        <translation>角度</translation>
    </message>
    <message>
        <source>Disable Transition on Video Content</source>
        <translation>動画コンテンツではトランジションを無効にする</translation>
    </message>
    <message>
        <source>Preview Transition</source>
        <translation>トランジションのプレビュー</translation>
    </message>
    <message>
        <source>Start Preview</source>
        <translation>プレビュー開始</translation>
    </message>
</context>
<context>
    <name>ConfigPageHelp</name>
    <message>
        <source>You can see the manual using your browser via the Internet.</source>
        <translation>インターネット上のマニュアルをブラウザで見ることができます。</translation>
    </message>
    <message>
        <source>Open the manual with a browser</source>
        <translation>ブラウザでマニュアルを開く</translation>
    </message>
</context>
<context>
    <name>ConfigPageMotionEffect</name>
    <message>
        <source>This feature gives motion to the display of images and PDFs.</source>
        <translation>画像やPDFの表示に動きを加える機能です。</translation>
    </message>
    <message>
        <source>Use Motion Effect</source>
        <translation>動作効果を使用する</translation>
    </message>
    <message>
        <source>Effect Type</source>
        <translation>効果の種類</translation>
    </message>
    <message>
        <source>Scale</source>
        <translation>拡大縮小</translation>
    </message>
    <message>
        <source>Move</source>
        <translation>移動</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>ランダム</translation>
    </message>
    <message>
        <source>Scaling Factor</source>
        <translation>倍率</translation>
    </message>
    <message>
        <source>Step by 0.01</source>
        <translation>0.01刻み</translation>
    </message>
    <message>
        <source>Reset to Default</source>
        <translation>既定に戻す</translation>
    </message>
    <message>
        <source>Reference Point</source>
        <translation>基準点</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>方向</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>右</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>下</translation>
    </message>
    <message>
        <source>Top Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Bottom Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom Right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Scale Type</source>
        <translation>拡大縮小の種類</translation>
    </message>
    <message>
        <source>Enlarge</source>
        <translation>拡大</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Preview Motion Effect</source>
        <translation>動作効果のプレビュー</translation>
    </message>
    <message>
        <source>Start Preview</source>
        <translation>プレビュー開始</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
    <message>
        <source>Duration</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>sec.</source>
        <translation>秒</translation>
    </message>
    <message>
        <source>- This duration is specified only for Preview. -</source>
        <translation>- この時間はプレビュー専用です -</translation>
    </message>
    <message>
        <source>Effect Type:</source>
        <translation>効果の種類:</translation>
    </message>
    <message>
        <source>Direction:</source>
        <translation>方向:</translation>
    </message>
    <message>
        <source>Scale Type:</source>
        <translation>拡大縮小の種類:</translation>
    </message>
</context>
<context>
    <name>ConfigPageOthers</name>
    <message>
        <source>Color of content empty area</source>
        <translation>コンテンツのない領域の色</translation>
    </message>
    <message>
        <source>#RRGGBB</source>
        <translation>#RRGGBB</translation>
    </message>
    <message>
        <source>Select the background color</source>
        <translation>背景色を選択</translation>
    </message>
    <message>
        <source>You can select the color of the content free area and background.</source>
        <translation>コンテンツのない領域と背景の色を選択できます。</translation>
    </message>
    <message>
        <source>Stretch Content</source>
        <translation>コンテンツの伸縮</translation>
    </message>
    <message>
        <source>Web Cache</source>
        <translation>Webキャッシュ</translation>
    </message>
    <message>
        <source>On Disk</source>
        <translation>ディスク上</translation>
    </message>
    <message>
        <source>The cache will remain even after Tessaview is terminated.</source>
        <translation>Tessaviewの終了後もキャッシュは残ります。</translation>
    </message>
    <message>
        <source>On Memory</source>
        <translation>メモリ上</translation>
    </message>
    <message>
        <source>The cache will disappear when Tessaview is closed.</source>
        <translation>Tessaviewを閉じるとキャッシュは消去されます。</translation>
    </message>
    <message>
        <source>No Cache</source>
        <translation>キャッシュなし</translation>
    </message>
    <message>
        <source>The cache will not be used.</source>
        <translation>キャッシュを使用しません。</translation>
    </message>
    <message>
        <source>Show Only First Page in PDF</source>
        <translation>PDFは最初のページのみ表示する</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>ミュート</translation>
    </message>
    <message>
        <source>Hide Mouse Pointer on This App</source>
        <translation>このアプリ上ではマウスポインターを隠す</translation>
    </message>
    <message>
        <source>Correct Image Orientation with EXIF</source>
        <translation>EXIFで画像の向きを補正する</translation>
    </message>
    <message>
        <source>Expand the Video Playback Buffer</source>
        <translation>動画再生バッファを拡張する</translation>
    </message>
    <message>
        <source>Enabling this may improve video playback quality at low resolutions. However, performance may be reduced.</source>
        <translation>有効にすると、低解像度での動画再生の品質が向上することがあります。ただし、パフォーマンスが低下する場合があります。</translation>
    </message>
    <message>
        <source>Auto Start after Sign-in</source>
        <translation>サインイン後に自動起動</translation>
    </message>
    <message>
        <source>Contrast Adjustment - BT.2020 Only</source>
        <translation>コントラスト調整 - BT.2020のみ</translation>
    </message>
    <message>
        <source>Using FFmpeg for Video Playback</source>
        <translation>動画再生にFFmpegを使用する</translation>
    </message>
    <message>
        <source>Enabling this may improve video playback. If you have a &quot;WMV&quot; video, turn this off. Otherwise the video will play very slowly.
Tessaview should be restarted after changing the check.</source>
        <translation>有効にすると、動画の再生が改善することがあります。「WMV」の動画がある場合は無効にしてください。有効のままでは、その動画の再生が非常に遅くなります。
チェックを変更した後はTessaviewを再起動してください。</translation>
    </message>
    <message>
        <source>Hide the Control Bar at Regular Intervals</source>
        <translation>一定の間隔でコントロールバーを隠す</translation>
    </message>
    <message>
        <source>Enabling this improves the hiding sensitivity of the control bar. Enable this if the control bar does not disappear after starting Tessaview.</source>
        <translation>有効にすると、コントロールバーが隠れやすくなります。Tessaviewの起動後にコントロールバーが消えない場合は有効にしてください。</translation>
    </message>
    <message>
        <source>Prevent Monitor Power Off</source>
        <translation>モニターの電源オフを防ぐ</translation>
    </message>
    <message>
        <source>When enabled, prevent monitor power off and sleep by OS settings.</source>
        <translation>有効にすると、OSの設定によるモニターの電源オフとスリープを防ぎます。</translation>
    </message>
    <message>
        <source>Pressing Key with a Click Required to Show the Control Bar</source>
        <translation>コントロールバーの表示にキーを押しながらのクリックを必要とする</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>Debugging</source>
        <translation>デバッグ</translation>
    </message>
    <message>
        <source>Navigation Buttons</source>
        <translation>ナビゲーションボタン</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>引き伸ばし</translation>
    </message>
    <message>
        <source>The content is resized to fill the display area.
The aspect ratio is not preserved.</source>
        <translation>コンテンツを表示領域いっぱいに拡大縮小します。
縦横比は保持されません。</translation>
    </message>
    <message>
        <source>Uniform</source>
        <translation>縦横比を保持</translation>
    </message>
    <message>
        <source>The content is resized to fill the display area while
 it preserves its native aspect ratio.</source>
        <translation>コンテンツを元の縦横比を保ったまま、
 表示領域に収まるように拡大縮小します。</translation>
    </message>
    <message>
        <source>Uniform to Fill</source>
        <translation>縦横比を保持して全体を埋める</translation>
    </message>
    <message>
        <source>The content is resized to fill the display area while
 it preserves its native aspect ratio.
If the aspect ratio of the display area differs from the source,
 the source content is clipped to fit in the display area dimensions.</source>
        <translation>コンテンツを元の縦横比を保ったまま、
 表示領域全体を埋めるように拡大縮小します。
表示領域と元の縦横比が異なる場合は、
 表示領域からはみ出した部分が切り取られます。</translation>
    </message>
    <message>
        <source>Super</source>
        <translation>Super</translation>
    </message>
</context>
<context>
    <name>ConfigPageTools</name>
    <message>
        <source>You can launch tools that work with Tessaview.</source>
        <translation>Tessaviewと連携するツールを起動できます。</translation>
    </message>
    <message>
        <source>Tessaview Process Monitor</source>
        <translation>Tessaviewプロセスモニター</translation>
    </message>
    <message>
        <source>&quot;Tessaview Process Monitor&quot; can monitor the running of Tessaview and automatically start it if it is stopped.</source>
        <translation>「Tessaviewプロセスモニター」はTessaviewの実行を監視し、停止している場合は自動的に起動できます。</translation>
    </message>
    <message>
        <source>Tessaview Scheduler</source>
        <translation>Tessaviewスケジューラ</translation>
    </message>
    <message>
        <source>Tessaview Scheduler not found. Please check if it is installed.</source>
        <translation>Tessaviewスケジューラが見つかりません。インストール済かどうかを確認してください。</translation>
    </message>
    <message>
        <source>Tessaview Scheduler lets you create and edit schedules (requires separate installation).</source>
        <translation>Tessaviewスケジューラでスケジュールを作成・編集できます（別途インストールが必要）。</translation>
    </message>
    <message>
        <source>Clear Clipboard</source>
        <translation>クリップボードを消去</translation>
    </message>
</context>
<context>
    <name>ConfigPageWindow</name>
    <message>
        <source>Window Type:</source>
        <translation>ウインドウの種類:</translation>
    </message>
    <message>
        <source>Sub</source>
        <translation>サブ</translation>
    </message>
    <message>
        <source>Main</source>
        <translation>メイン</translation>
    </message>
    <message>
        <source>Window Name</source>
        <translation>ウインドウ名</translation>
    </message>
    <message>
        <source>Input a name for this window</source>
        <translation>このウインドウの名前を入力</translation>
    </message>
    <message>
        <source>If the window type is &quot;Main&quot;, the window name can be empty.</source>
        <translation>ウインドウの種類が「メイン」の場合、ウインドウ名は空でもかまいません。</translation>
    </message>
    <message>
        <source>Topmost</source>
        <translation>最前面</translation>
    </message>
    <message>
        <source>Pinned Window</source>
        <translation>ウインドウを固定</translation>
    </message>
    <message>
        <source>Manage Sub Windows</source>
        <translation>サブウインドウの管理</translation>
    </message>
</context>
<context>
    <name>DateSelector</name>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>DisplayShiftMenu</name>
    <message>
        <source>Move to Monitor</source>
        <translation>モニターへ移動</translation>
    </message>
    <message>
        <source>This Monitor</source>
        <translation>このモニター</translation>
    </message>
</context>
<context>
    <name>ExpandingMarker</name>
    <message>
        <source>Collapse</source>
        <translation>縮小</translation>
    </message>
    <message>
        <source>Expand</source>
        <translation>展開</translation>
    </message>
</context>
<context>
    <name>KcConnection</name>
    <message>
        <source>%1 is not a regular file.</source>
        <translation>%1 は通常のファイルではありません。</translation>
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
        <translation>メッセージはありません</translation>
    </message>
</context>
<context>
    <name>PinnedValues</name>
    <message>
        <source>Pinned Values - physical pixels</source>
        <translation>固定時の値 - 物理ピクセル</translation>
    </message>
    <message>
        <source>[Monitor] left:%1 top:%2 width:%3 height:%4 dpi:%5
</source>
        <translation>[モニター] 左:%1 上:%2 幅:%3 高さ:%4 dpi:%5
</translation>
    </message>
    <message>
        <source>[Window] left:%1 top:%2 width:%3 height:%4</source>
        <translation>[ウインドウ] 左:%1 上:%2 幅:%3 高さ:%4</translation>
    </message>
</context>
<context>
    <name>Plon::KcDataInfo</name>
    <message>
        <source>The specified date and time is invalid.</source>
        <translation>指定された日時は無効です。</translation>
    </message>
    <message>
        <source>The specified data path is empty.</source>
        <translation>指定されたデータのパスが空です。</translation>
    </message>
    <message>
        <source>The specified data path does not exist. (%1)</source>
        <translation>指定されたデータのパスが存在しません。(%1)</translation>
    </message>
    <message>
        <source>Unable to open the file. %1</source>
        <translation>ファイルを開けません。%1</translation>
    </message>
    <message>
        <source>Specify Date</source>
        <translation>日付指定</translation>
    </message>
    <message>
        <source>Weekly</source>
        <translation>毎週</translation>
    </message>
    <message>
        <source>Holiday</source>
        <translation>祝日</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>既定</translation>
    </message>
    <message>
        <source>User Defined</source>
        <translation>ユーザー定義</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>All Day Schedule</source>
        <translation>終日スケジュール</translation>
    </message>
    <message>
        <source>Time Schedule</source>
        <translation>時間指定スケジュール</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>Not Scheduled</source>
        <translation>スケジュールなし</translation>
    </message>
    <message>
        <source>&lt;i&gt;- None -&lt;/i&gt;</source>
        <translation>&lt;i&gt;- なし -&lt;/i&gt;</translation>
    </message>
    <message>
        <source>Display depends on viewer settings</source>
        <translation>表示はビューアーの設定によります</translation>
    </message>
</context>
<context>
    <name>Plon::KcExecutableInfo</name>
    <message>
        <source>Shuts down the computer completely</source>
        <translation>コンピューターを完全にシャットダウンします</translation>
    </message>
    <message>
        <source>Restarts the computer completely</source>
        <translation>コンピューターを完全に再起動します</translation>
    </message>
    <message>
        <source>Saves your session to disk and powers off the computer</source>
        <translation>セッションをディスクに保存してコンピューターの電源を切ります</translation>
    </message>
    <message>
        <source>Put the computer to sleep</source>
        <translation>コンピューターをスリープ状態にします</translation>
    </message>
    <message>
        <source>Shutdown</source>
        <translation>シャットダウン</translation>
    </message>
    <message>
        <source>Restart</source>
        <translation>再起動</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>休止状態</translation>
    </message>
    <message>
        <source>Sleep</source>
        <translation>スリープ</translation>
    </message>
    <message>
        <source>Custom Trigger</source>
        <translation>カスタムトリガー</translation>
    </message>
    <message>
        <source>Undefined</source>
        <translation>未定義</translation>
    </message>
</context>
<context>
    <name>PositionAndSizeBox</name>
    <message>
        <source>Position and Size</source>
        <translation>位置とサイズ</translation>
    </message>
    <message>
        <source>Move to Monitor</source>
        <translation>モニターへ移動</translation>
    </message>
    <message>
        <source>Open move and resize window</source>
        <translation>移動とサイズ変更のウインドウを開く</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Move To</source>
        <translation>移動先</translation>
    </message>
    <message>
        <source>Top-Left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Top-Right</source>
        <translation>右上</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>中央</translation>
    </message>
    <message>
        <source>Bottom-Left</source>
        <translation>左下</translation>
    </message>
    <message>
        <source>Bottom-Right</source>
        <translation>右下</translation>
    </message>
</context>
<context>
    <name>PositionAndSizeWindow</name>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Settings could not be loaded: %1</source>
        <translation>設定を読み込めませんでした: %1</translation>
    </message>
</context>
<context>
    <name>ScheduleChecker</name>
    <message>
        <source>View Type</source>
        <translation>表示の種類</translation>
    </message>
    <message>
        <source>Schedule Type</source>
        <translation>スケジュールの種類</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>日付</translation>
    </message>
    <message>
        <source>Day of Week</source>
        <translation>曜日</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時刻</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名前</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Property</source>
        <translation>プロパティ</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>種類</translation>
    </message>
    <message>
        <source>Path</source>
        <translation>パス</translation>
    </message>
    <message>
        <source>Arguments</source>
        <translation>引数</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>作業フォルダ</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>説明</translation>
    </message>
    <message>
        <source>An error occurred</source>
        <translation>エラーが発生しました</translation>
    </message>
    <message>
        <source>Trigger</source>
        <translation>トリガー</translation>
    </message>
    <message>
        <source>You can view the schedule stored in the schedule file that is set to run at the specified date and time.</source>
        <translation>スケジュールファイルに保存されたスケジュールのうち、指定した日時に実行されるものを表示できます。</translation>
    </message>
    <message>
        <source>Set to current time</source>
        <translation>現在時刻に設定</translation>
    </message>
    <message>
        <source>View</source>
        <translation>表示</translation>
    </message>
    <message>
        <source>Shows schedules set to run at the specified date and time</source>
        <translation>指定した日時に実行されるスケジュールを表示します</translation>
    </message>
</context>
<context>
    <name>SubWindowManager</name>
    <message>
        <source>Number of Sub Windows: </source>
        <translation>サブウインドウ数: </translation>
    </message>
    <message>
        <source>Create new sub window</source>
        <translation>新しいサブウインドウを作成する</translation>
    </message>
</context>
<context>
    <name>SubWindowManagerItem</name>
    <message>
        <source>Normal</source>
        <translation>通常</translation>
    </message>
    <message>
        <source>Minimized</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Maximized</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
    </message>
    <message>
        <source>ID: </source>
        <translation>ID: </translation>
    </message>
    <message>
        <source>Running</source>
        <translation>実行中</translation>
    </message>
    <message>
        <source>Not Running</source>
        <translation>停止中</translation>
    </message>
    <message>
        <source>Finish Editing</source>
        <translation>編集を終了</translation>
    </message>
    <message>
        <source>Edit Properties</source>
        <translation>プロパティを編集</translation>
    </message>
    <message>
        <source>Quit Sub Window</source>
        <translation>サブウインドウを終了</translation>
    </message>
    <message>
        <source>Start Sub Window</source>
        <translation>サブウインドウを開始</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高さ:</translation>
    </message>
    <message>
        <source>Left:</source>
        <translation>左:</translation>
    </message>
    <message>
        <source>Top:</source>
        <translation>上:</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>幅:</translation>
    </message>
    <message>
        <source>Auto Start</source>
        <translation>自動起動</translation>
    </message>
    <message>
        <source>Edit properties</source>
        <translation>プロパティを編集する</translation>
    </message>
    <message>
        <source>Sub Window Name</source>
        <translation>サブウインドウ名</translation>
    </message>
    <message>
        <source>Finish edit mode</source>
        <translation>編集モードを終了する</translation>
    </message>
    <message>
        <source>Input the sub window name.</source>
        <translation>サブウインドウ名を入力してください。</translation>
    </message>
    <message>
        <source>Window State</source>
        <translation>ウインドウの状態</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Pinned</source>
        <translation>固定</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>左</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>幅</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>上</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高さ</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>開始</translation>
    </message>
    <message>
        <source>Quit sub window</source>
        <translation>サブウインドウを終了する</translation>
    </message>
    <message>
        <source>Start sub window</source>
        <translation>サブウインドウを開始する</translation>
    </message>
    <message>
        <source>Delete sub window</source>
        <translation>サブウインドウを削除する</translation>
    </message>
</context>
<context>
    <name>TextFieldContextMenu</name>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
    <message>
        <source>Open in Finder</source>
        <translation>Finderで開く</translation>
    </message>
    <message>
        <source>Open in Explorer</source>
        <translation>エクスプローラで開く</translation>
    </message>
    <message>
        <source>Open in File Manager</source>
        <translation>ファイルマネージャーで開く</translation>
    </message>
</context>
<context>
    <name>TimeSelector</name>
    <message>
        <source>Hour</source>
        <translation>時</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>分</translation>
    </message>
</context>
<context>
    <name>TvwProcessClaim</name>
    <message>
        <source>Cannot claim %1: %2</source>
        <translation>%1 を確保できません: %2</translation>
    </message>
    <message>
        <source>%1 is held by process %2</source>
        <translation>%1 はプロセス %2 が保持しています</translation>
    </message>
    <message>
        <source>%1 is held by another process</source>
        <translation>%1 は別のプロセスが保持しています</translation>
    </message>
</context>
<context>
    <name>TvwSmallFile</name>
    <message>
        <source>It cannot be opened: %1</source>
        <translation>開くことができません: %1</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>通常のファイルではありません。</translation>
    </message>
    <message>
        <source>It is larger than %1 bytes.</source>
        <translation>%1 バイトより大きいファイルです。</translation>
    </message>
    <message>
        <source>It cannot be read: %1</source>
        <translation>読み込むことができません: %1</translation>
    </message>
</context>
<context>
    <name>TvwTransition</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>共通</translation>
    </message>
    <message>
        <source>Fade</source>
        <translation>フェード</translation>
    </message>
    <message>
        <source>Fade via Color</source>
        <translation>色を経由したフェード</translation>
    </message>
    <message>
        <source>Wipe</source>
        <translation>ワイプ</translation>
    </message>
    <message>
        <source>Blind</source>
        <translation>ブラインド</translation>
    </message>
    <message>
        <source>Slide</source>
        <translation>スライド</translation>
    </message>
    <message>
        <source>Scroll</source>
        <translation>スクロール</translation>
    </message>
    <message>
        <source>Star</source>
        <translation>スター</translation>
    </message>
    <message>
        <source>Circle</source>
        <translation>サークル</translation>
    </message>
    <message>
        <source>Page Curl</source>
        <translation>ページめくり</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>ランダム</translation>
    </message>
</context>
<context>
    <name>TvwWebLoginScript</name>
    <message>
        <source>The script file %1 of the web shortcut %2 is not run. %3</source>
        <translation>Web ショートカット %2 のスクリプト ファイル %1 は実行しません。%3</translation>
    </message>
    <message>
        <source>The web shortcut %1 runs the script file %2.</source>
        <translation>Web ショートカット %1 はスクリプト ファイル %2 を実行します。</translation>
    </message>
</context>
<context>
    <name>TvwWebShortcut</name>
    <message>
        <source>The web shortcut %1 is not read. %2</source>
        <translation>Web ショートカット %1 は読み込みません。%2</translation>
    </message>
    <message>
        <source>The web shortcut %1 names no page.</source>
        <translation>Web ショートカット %1 はページを指定していません。</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwCommon</name>
    <message>
        <source>Entries left out of &quot;%1&quot; because their names are not valid UTF-8: %2</source>
        <translation>名前が有効な UTF-8 ではないため「%1」から除外した項目数: %2</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwConfig</name>
    <message>
        <source>Failed to open the database of the config.</source>
        <translation>設定のデータベースを開けませんでした。</translation>
    </message>
    <message>
        <source>Failed to execute the SQL to get a table.</source>
        <translation>テーブルを取得する SQL の実行に失敗しました。</translation>
    </message>
    <message>
        <source>Unable to read the SQL to create the table.</source>
        <translation>テーブルを作成する SQL を読み込めません。</translation>
    </message>
    <message>
        <source>Unable to create the table of database for config.</source>
        <translation>設定用データベースのテーブルを作成できません。</translation>
    </message>
    <message>
        <source>Id is empty.</source>
        <translation>ID が空です。</translation>
    </message>
    <message>
        <source>Unable to open the database of the config.</source>
        <translation>設定のデータベースを開けません。</translation>
    </message>
    <message>
        <source>Failed to open the database.</source>
        <translation>データベースを開けませんでした。</translation>
    </message>
    <message>
        <source>The record of Id (%1) was not found.</source>
        <translation>ID (%1) のレコードが見つかりませんでした。</translation>
    </message>
    <message>
        <source>Unable to open the database of the configuration.</source>
        <translation>設定のデータベースを開けません。</translation>
    </message>
    <message>
        <source>Failed to insert a record to the database.</source>
        <translation>データベースへのレコードの追加に失敗しました。</translation>
    </message>
    <message>
        <source>This data contains no Id.</source>
        <translation>このデータには ID がありません。</translation>
    </message>
    <message>
        <source>Unable to execute the SQL for the database of the configuration.(%1)</source>
        <translation>設定のデータベースに対する SQL を実行できません。(%1)</translation>
    </message>
    <message>
        <source>Setting Load Error

There is no folder for the setting file.
And creation of the folder failed.</source>
        <translation>設定の読み込みエラー

設定ファイルのフォルダがありません。
フォルダの作成にも失敗しました。</translation>
    </message>
    <message>
        <source>New Sub Window</source>
        <translation>新しいサブウインドウ</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwConfigManager</name>
    <message>
        <source>The settings could not be saved.</source>
        <translation>設定を保存できませんでした。</translation>
    </message>
    <message>
        <source>Open Schedule File</source>
        <translation>スケジュールファイルを開く</translation>
    </message>
    <message>
        <source>Schedule File (*.tvscd)</source>
        <translation>スケジュールファイル (*.tvscd)</translation>
    </message>
    <message>
        <source>Others (*.*)</source>
        <translation>すべて (*.*)</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwContentManager</name>
    <message>
        <source>The configuration does not exist at Content Manager.</source>
        <translation>コンテンツマネージャーに設定がありません。</translation>
    </message>
    <message>
        <source>Data folder path is empty at startup.</source>
        <translation>起動時のデータフォルダのパスが空です。</translation>
    </message>
    <message>
        <source>Data folder path has been set at startup. Path: %1</source>
        <translation>起動時にデータフォルダのパスが設定されました。パス: %1</translation>
    </message>
    <message>
        <source>An error occurred while processing the media. Switching to the next item. (%1)</source>
        <translation>メディアの処理中にエラーが発生しました。次の項目に切り替えます。(%1)</translation>
    </message>
    <message>
        <source>Modified data folder path is empty; resulting display is black.</source>
        <translation>変更後のデータフォルダのパスが空です。表示は黒になります。</translation>
    </message>
    <message>
        <source>Data folder path has been changed. New path: %1</source>
        <translation>データフォルダのパスが変更されました。新しいパス: %1</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwDirectionModel</name>
    <message>
        <source>None</source>
        <translation>なし</translation>
    </message>
    <message>
        <source>Left to Right</source>
        <translation>左から右へ</translation>
    </message>
    <message>
        <source>Bottom to Top</source>
        <translation>下から上へ</translation>
    </message>
    <message>
        <source>Right to Left</source>
        <translation>右から左へ</translation>
    </message>
    <message>
        <source>Top to Bottom</source>
        <translation>上から下へ</translation>
    </message>
    <message>
        <source>To Outside</source>
        <translation>外へ</translation>
    </message>
    <message>
        <source>To Inside</source>
        <translation>内へ</translation>
    </message>
    <message>
        <source>Curl</source>
        <translation>巻き上げる</translation>
    </message>
    <message>
        <source>Uncurl</source>
        <translation>巻き戻す</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>ランダム</translation>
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
        <translation>Tessaviewが終了します</translation>
    </message>
    <message>
        <source>Settings view shown</source>
        <translation>設定画面が表示されました</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwMediaInfo</name>
    <message>
        <source>Image</source>
        <translation>画像</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>動画</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>テキスト</translation>
    </message>
    <message>
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>Extra</source>
        <translation>その他</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>不明</translation>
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
        <translation>Tessaviewプロセスモニターが見つかりません。</translation>
    </message>
    <message>
        <source>Unable to start Tessaview Process Monitor.</source>
        <translation>Tessaviewプロセスモニターを起動できません。</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwPlayingControl</name>
    <message>
        <source>Tessaview started</source>
        <translation>Tessaviewが開始されました</translation>
    </message>
    <message>
        <source>Tessaview paused</source>
        <translation>Tessaviewが一時停止されました</translation>
    </message>
    <message>
        <source>Tessaview stopped</source>
        <translation>Tessaviewが停止されました</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwScreenManager</name>
    <message>
        <source>A critical error occurred. The &apos;rootContent&apos; could not be found.</source>
        <translation>重大なエラーが発生しました。&apos;rootContent&apos; が見つかりません。</translation>
    </message>
    <message>
        <source>Type: %1; Path: %2</source>
        <translation>種類: %1; パス: %2</translation>
    </message>
    <message>
        <source>; Url: %1</source>
        <translation>; URL: %1</translation>
    </message>
    <message>
        <source>; Page: %1</source>
        <translation>; ページ: %1</translation>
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
        <translation>新しいサブウインドウ</translation>
    </message>
    <message>
        <source>The name could not be checked: the settings cannot be read or written.</source>
        <translation>名前を確認できませんでした: 設定を読み書きできません。</translation>
    </message>
</context>
<context>
    <name>Tvwa::TvwWindowMonitor</name>
    <message>
        <source>Failed to start the process with %1.</source>
        <translation>%1 のプロセスを開始できませんでした。</translation>
    </message>
    <message>
        <source>Set Rect command was rejected.</source>
        <translation>位置とサイズの設定コマンドが拒否されました。</translation>
    </message>
    <message>
        <source>Move to Screen command was rejected.</source>
        <translation>モニターへの移動コマンドが拒否されました。</translation>
    </message>
    <message>
        <source>Set Window State command was rejected.</source>
        <translation>ウインドウ状態の設定コマンドが拒否されました。</translation>
    </message>
    <message>
        <source>Set Window Pinning command was rejected.</source>
        <translation>ウインドウ固定の設定コマンドが拒否されました。</translation>
    </message>
    <message>
        <source>Failed to stop the process with %1.</source>
        <translation>%1 のプロセスを停止できませんでした。</translation>
    </message>
</context>
<context>
    <name>Tvwa::WinJumpList</name>
    <message>
        <source>Show on This Monitor</source>
        <translation>このモニタに表示</translation>
    </message>
</context>
<context>
    <name>Tvwc::TvContentReader_Thr</name>
    <message>
        <source>pageIndex must be -1 or greater.</source>
        <translation>pageIndex は -1 以上でなければなりません。</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>ファイルが存在しません。</translation>
    </message>
    <message>
        <source>The content type is unsupported.</source>
        <translation>このコンテンツの種類はサポートされていません。</translation>
    </message>
    <message>
        <source>An error occurred while reading the image file.</source>
        <translation>画像ファイルの読み込み中にエラーが発生しました。</translation>
    </message>
    <message>
        <source>The pdf file cannot be opened.</source>
        <translation>PDF ファイルを開けません。</translation>
    </message>
    <message>
        <source>The pdf file does not have a page.</source>
        <translation>PDF ファイルにページがありません。</translation>
    </message>
    <message>
        <source>The specified page index is over page count. The page count is %1.</source>
        <translation>指定されたページ番号がページ数を超えています。ページ数は %1 です。</translation>
    </message>
    <message>
        <source>Cannot get an image from the pdf file.</source>
        <translation>PDF ファイルから画像を取得できません。</translation>
    </message>
    <message>
        <source>The pdf file does not exist.</source>
        <translation>PDF ファイルが存在しません。</translation>
    </message>
    <message>
        <source>The pdf file can not be opened.</source>
        <translation>PDF ファイルを開けません。</translation>
    </message>
    <message>
        <source>An error occurred while reading the pdf file.</source>
        <translation>PDF ファイルの読み込み中にエラーが発生しました。</translation>
    </message>
</context>
<context>
    <name>ValidatedPathField</name>
    <message>
        <source>Browse...</source>
        <translation>参照...</translation>
    </message>
</context>
<context>
    <name>WinKeepAwake</name>
    <message>
        <source>Playing content</source>
        <translation>コンテンツを再生中</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Settings</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Full Screen</source>
        <translation>全画面</translation>
    </message>
    <message>
        <source>Exit Full Screen Mode</source>
        <translation>全画面解除</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Normalize</source>
        <translation>元に戻す（縮小）</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Tessaview</source>
        <translation>Tessaview</translation>
    </message>
</context>
</TS>
