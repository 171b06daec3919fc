import QtQuick
import QtTest
import Tessaview

TestCase {
    id: testCase
    name: "SpinBoxF"
    width: 400
    height: 300
    visible: true
    when: windowShown

    Component {
        id: spinBoxComponent
        SpinBoxF {
            editable: true
            locale: Qt.locale("en_US")
        }
    }

    function test_creationDerivesIntegerSide_data() {
        return [
            { tag: "content duration", decimals: 1, realFrom: 0.1, realTo: 86400,
              realStepSize: 1, realValue: 10,
              factor: 10, from: 1, to: 864000, stepSize: 10, value: 100, text: "10.0" },
            { tag: "scaling factor", decimals: 2, realFrom: 1.01, realTo: 10.0,
              realStepSize: 0.1, realValue: 5,
              factor: 100, from: 101, to: 1000, stepSize: 10, value: 500, text: "5.00" },
            { tag: "value beyond the default range", decimals: 1, realFrom: 0.1, realTo: 86400,
              realStepSize: 1, realValue: 86400,
              factor: 10, from: 1, to: 864000, stepSize: 10, value: 864000, text: "86,400.0" },
            { tag: "whole numbers", decimals: 0, realFrom: 0, realTo: 50,
              realStepSize: 5, realValue: 7,
              factor: 1, from: 0, to: 50, stepSize: 5, value: 7, text: "7" },
        ]
    }

    function test_creationDerivesIntegerSide(data) {
        const box = createTemporaryObject(spinBoxComponent, testCase, {
            decimals: data.decimals, realFrom: data.realFrom, realTo: data.realTo,
            realStepSize: data.realStepSize, realValue: data.realValue })
        compare(box.factor, data.factor)
        compare(box.from, data.from)
        compare(box.to, data.to)
        compare(box.stepSize, data.stepSize)
        compare(box.value, data.value)
        compare(box.realFrom, data.realFrom)
        compare(box.realTo, data.realTo)
        compare(box.realStepSize, data.realStepSize)
        compare(box.realValue, data.realValue)
        compare(box.displayText, data.text)
    }

    function test_stepsKeepDecimals() {
        const box = createTemporaryObject(spinBoxComponent, testCase, {
            decimals: 1, realFrom: 0.1, realTo: 86400, realStepSize: 1, realValue: 10 })
        box.increase()
        compare(box.realValue, 11)
        compare(box.displayText, "11.0")
        box.realStepSize = 0.1
        compare(box.stepSize, 1)
        box.realValue = 10
        box.increase()
        compare(box.realValue, 10.1)
        compare(box.displayText, "10.1")
    }

    function test_realValueRoundsToDecimals_data() {
        return [
            { tag: "1.15", real: 1.15, value: 115 },
            { tag: "4.35", real: 4.35, value: 435 },
            { tag: "0.29", real: 0.29, value: 29 },
            { tag: "third decimal rounded", real: 2.345, value: 235 },
        ]
    }

    function test_realValueRoundsToDecimals(data) {
        const box = createTemporaryObject(spinBoxComponent, testCase, {
            decimals: 2, realFrom: 0, realTo: 100, realStepSize: 0.1, realValue: 1 })
        box.realValue = data.real
        compare(box.value, data.value)
        compare(box.realValue, data.value / 100)
    }

    function test_writingValueSetsRealValue() {
        const box = createTemporaryObject(spinBoxComponent, testCase, {
            decimals: 2, realFrom: 0, realTo: 100, realStepSize: 1, realValue: 1 })
        box.value = 123
        compare(box.realValue, 1.23)
    }

    function test_typedTextIsReadInDecimals_data() {
        return [
            { tag: "two decimals", text: "0.29", value: 29, real: 0.29, shown: "0.29" },
            { tag: "third decimal refused", text: "1.234", value: 123, real: 1.23, shown: "1.23" },
            { tag: "above the top clamped", text: "150", value: 10000, real: 100, shown: "100.00" },
        ]
    }

    function test_typedTextIsReadInDecimals(data) {
        const box = createTemporaryObject(spinBoxComponent, testCase, {
            decimals: 2, realFrom: 0, realTo: 100, realStepSize: 1, realValue: 1 })
        box.contentItem.forceActiveFocus()
        box.contentItem.selectAll()
        keySequence(StandardKey.Delete)
        for (const c of data.text)
            keyClick(c)
        keyClick(Qt.Key_Return)
        compare(box.value, data.value)
        compare(box.realValue, data.real)
        compare(box.displayText, data.shown)
    }

    function test_wheelStepsOncePerEvent() {
        const box = createTemporaryObject(spinBoxComponent, testCase, {
            decimals: 1, realFrom: 0, realTo: 2, realStepSize: 0.5, realValue: 1 })
        const changes = createTemporaryObject(spyComponent, testCase, {
            target: box, signalName: "realValueChanged" })
        // Qt Quick Test's mouseWheel reaches no MouseArea on Qt 6.4: the handler's step is
        // driven directly.
        box._wheelStep(Qt.point(0, 360))
        compare(box.realValue, 1.5)
        box._wheelStep(Qt.point(0, -15))
        compare(box.realValue, 1)
        box._wheelStep(Qt.point(-120, 0))
        compare(box.realValue, 1.5)
        box._wheelStep(Qt.point(0, 0))
        compare(box.realValue, 1.5)
        box._wheelStep(Qt.point(0, 120))
        compare(box.realValue, 2)
        const before = changes.count
        box._wheelStep(Qt.point(0, 120))
        compare(box.realValue, 2)
        compare(changes.count, before)
    }

    Component {
        id: spyComponent
        SignalSpy {}
    }
}
