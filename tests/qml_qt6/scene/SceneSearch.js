.pragma library

// The first item below and including item with the given objectName, or null.
function findByName(item, name) {
    if (item.objectName === name)
        return item
    const children = item.children !== undefined ? item.children : []
    for (let i = 0; i < children.length; ++i) {
        const found = findByName(children[i], name)
        if (found)
            return found
    }
    return null
}
