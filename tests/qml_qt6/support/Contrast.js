.pragma library

// Contrast between colours as WCAG 2 defines it, for the tests that check what a user can read.

function linear(channel) {
    return channel <= 0.04045 ? channel / 12.92 : Math.pow((channel + 0.055) / 1.055, 2.4)
}

function luminance(c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b)
}

// A colour with alpha as it shows over an opaque one.
function over(top, bottom) {
    const a = top.a
    return { r: top.r * a + bottom.r * (1 - a), g: top.g * a + bottom.g * (1 - a),
             b: top.b * a + bottom.b * (1 - a), a: 1 }
}

function ratio(first, second) {
    const a = luminance(first)
    const b = luminance(second)
    return (Math.max(a, b) + 0.05) / (Math.min(a, b) + 0.05)
}

function hex(c) {
    const pair = v => ("0" + Math.round(v * 255).toString(16)).slice(-2)
    return "#" + pair(c.r) + pair(c.g) + pair(c.b)
}
