import QtQuick
import QtTest
import com.morlande.MotionEffect 1.0

TestCase {
    name: "MfDefs"

    function test_enumerators_data() {
        return [
            { tag: "Resize_None", value: MfDefs.Resize_None, expected: 0 },
            { tag: "Resize_Enlarge", value: MfDefs.Resize_Enlarge, expected: 1 },
            { tag: "Resize_Shrink", value: MfDefs.Resize_Shrink, expected: 2 },
            { tag: "Resize_Random", value: MfDefs.Resize_Random, expected: 99 },
            { tag: "AnimationType_None", value: MfDefs.AnimationType_None, expected: 0 },
            { tag: "AnimationType_Scale", value: MfDefs.AnimationType_Scale, expected: 1 },
            { tag: "AnimationType_Move", value: MfDefs.AnimationType_Move, expected: 2 },
            { tag: "AnimationType_Random", value: MfDefs.AnimationType_Random, expected: 99 },
            { tag: "Direction_Center", value: MfDefs.Direction_Center, expected: 0 },
            { tag: "Direction_Left", value: MfDefs.Direction_Left, expected: 2 },
            { tag: "Direction_Right", value: MfDefs.Direction_Right, expected: 1 },
            { tag: "Direction_Top", value: MfDefs.Direction_Top, expected: 8 },
            { tag: "Direction_Bottom", value: MfDefs.Direction_Bottom, expected: 4 },
            { tag: "Direction_TopLeft", value: MfDefs.Direction_TopLeft, expected: 10 },
            { tag: "Direction_TopRight", value: MfDefs.Direction_TopRight, expected: 9 },
            { tag: "Direction_BottomLeft", value: MfDefs.Direction_BottomLeft, expected: 6 },
            { tag: "Direction_BottomRight", value: MfDefs.Direction_BottomRight, expected: 5 },
            { tag: "Direction_Random", value: MfDefs.Direction_Random, expected: 16 },
            { tag: "Status_Stopped", value: MfDefs.Status_Stopped, expected: 0 },
            { tag: "Status_Playing", value: MfDefs.Status_Playing, expected: 1 },
            { tag: "Status_Paused", value: MfDefs.Status_Paused, expected: 2 }
        ]
    }

    function test_enumerators(data) {
        compare(data.value, data.expected)
    }

    // The image tests the side bits with a bitwise and: a corner holds both of its sides,
    // Center and Random hold none.
    function test_cornersAreSumsOfSides() {
        compare(MfDefs.Direction_TopLeft & MfDefs.Direction_Left, MfDefs.Direction_Left)
        compare(MfDefs.Direction_TopLeft & MfDefs.Direction_Top, MfDefs.Direction_Top)
        compare(MfDefs.Direction_BottomRight & MfDefs.Direction_Right, MfDefs.Direction_Right)
        compare(MfDefs.Direction_Random & 15, 0)
    }

    function test_randomPicks_data() {
        return [
            { tag: "animation type", method: "getRandomAnimationType", allowed: [1, 2] },
            { tag: "scale direction", method: "getRandomScaleDirection",
              allowed: [0, 2, 1, 8, 4, 10, 9, 6, 5] },
            { tag: "move direction", method: "getRandomMoveDirection",
              allowed: [2, 1, 8, 4, 10, 9, 6, 5] },
            { tag: "resize type", method: "getRandomResizeType", allowed: [1, 2] }
        ]
    }

    function test_randomPicks(data) {
        for (let i = 0; i < 50; ++i) {
            const value = MfDefs[data.method]()
            verify(data.allowed.indexOf(value) >= 0, "unexpected pick " + value)
        }
    }
}
