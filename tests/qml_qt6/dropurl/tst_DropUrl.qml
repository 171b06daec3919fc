import QtQuick
import QtQuick.Controls.Universal
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "DropUrl"
    width: 400
    height: 200
    visible: true
    when: windowShown

    readonly property var folders: ["content", "with space", "hash#folder", "100%", "日本語のフォルダ"]
    readonly property var files: ["plan.tvscd", "with space.txt", "hash#name.png", "50% off.jpg",
        "予定 #1 100%.tvscd"]
    property string root: ""

    Component {
        id: fieldComponent
        TextField {
            property alias dropTarget: dropTarget
            width: 300
            text: "/previous/path"
            DropUrl { id: dropTarget }
        }
    }

    function initTestCase() {
        root = testHelper.makeEntries(folders, files)
    }

    function urlOf(name) {
        return testHelper.fileUrl(root + "/" + name)
    }

    function createField(properties) {
        return createTemporaryObject(fieldComponent, testCase, properties)
    }

    function acceptedColour() {
        return Qt.rgba(0.3, 0.3, 1, 1)
    }

    function test_droppedNameBecomesTheLocalPath_data() {
        return [
            { tag: "folder", name: "content", dir: true },
            { tag: "folder with a space", name: "with space", dir: true },
            { tag: "folder with #", name: "hash#folder", dir: true },
            { tag: "folder with %", name: "100%", dir: true },
            { tag: "Japanese folder", name: "日本語のフォルダ", dir: true },
            { tag: "file", name: "plan.tvscd", dir: false },
            { tag: "file with a space", name: "with space.txt", dir: false },
            { tag: "file with #", name: "hash#name.png", dir: false },
            { tag: "file with % and space", name: "50% off.jpg", dir: false },
            { tag: "Japanese file with all of them", name: "予定 #1 100%.tvscd", dir: false },
        ]
    }

    function test_droppedNameBecomesTheLocalPath(data) {
        const field = createField({ "dropTarget.handleDir": data.dir,
                                    "dropTarget.handleFile": !data.dir })
        verify(testHelper.dragUrlsInto(field, [urlOf(data.name)]))
        verify(field.dropTarget.accept)
        tryCompare(field.dropTarget.border, "color", acceptedColour())

        verify(testHelper.drop(field))
        compare(field.text, root + "/" + data.name)
        verify(!field.dropTarget.accept)
        tryCompare(field.dropTarget.border, "color", Qt.rgba(0, 0, 0, 0))
    }

    function test_refusedDrags_data() {
        return [
            { tag: "folder where files only", urls: ["content"], dir: false, file: true },
            { tag: "file where folders only", urls: ["plan.tvscd"], dir: true, file: false },
            { tag: "first item decides", urls: ["content", "plan.tvscd"], dir: false, file: true },
            { tag: "missing entry", urls: ["gone"], dir: true, file: true },
        ]
    }

    function test_refusedDrags(data) {
        const field = createField({ "dropTarget.handleDir": data.dir,
                                    "dropTarget.handleFile": data.file })
        verify(!testHelper.dragUrlsInto(field, data.urls.map(urlOf)))
        verify(!field.dropTarget.accept)
        wait(150)
        compare(field.dropTarget.border.color, Qt.rgba(0, 0, 0, 0))
        verify(!testHelper.drop(field))
        compare(field.text, "/previous/path")
    }

    function test_firstItemIsDropped() {
        const field = createField({})
        verify(testHelper.dragUrlsInto(field, [urlOf("plan.tvscd"), urlOf("content")]))
        verify(testHelper.drop(field))
        compare(field.text, root + "/plan.tvscd")
    }

    function test_plainTextIsRefused() {
        const field = createField({})
        verify(!testHelper.dragTextInto(field, root + "/content"))
        verify(!field.dropTarget.accept)
        compare(field.text, "/previous/path")
    }

    function test_leavingRemovesTheFrame() {
        const field = createField({})
        verify(testHelper.dragUrlsInto(field, [urlOf("content")]))
        tryCompare(field.dropTarget.border, "color", acceptedColour())
        testHelper.dragOut(field)
        verify(!field.dropTarget.accept)
        tryCompare(field.dropTarget.border, "color", Qt.rgba(0, 0, 0, 0))
        compare(field.text, "/previous/path")
    }
}
