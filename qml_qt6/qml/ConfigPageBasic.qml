import Tessaview

ConfigPageContentLayout {
}
