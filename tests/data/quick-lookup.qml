import QtQuick

Item {
    objectName: "rootItem"
    width: 200
    height: 100

    Item {
        id: outer
        objectName: "outer"

        Rectangle {
            id: banner
            objectName: "banner"
        }
    }

    QtObject {
        id: helper
        objectName: "helper"
    }
}
