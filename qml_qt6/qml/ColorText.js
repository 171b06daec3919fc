.pragma library

// Cleans a typed colour text: drops the first "#", keeps at most six characters, drops what
// is no hex digit and puts "#" back in front. res.isValid tells whether six digits are left.
function validateColor(hexText, res) {
    let text = String(hexText).replace("#", "")
    if (text.length > 6)
        text = text.substring(0, 6)
    text = "#" + text.replace(/[^0-9a-fA-F]/g, "")
    res.isValid = text.length === 7
    return text
}

// The colour a finished edit names, as "#rrggbb" in lower case: six hex digits, or three
// that stand for each digit doubled ("#1a2" is "#11aa22"); empty when it names none.
function namedColor(hexText) {
    const res = { isValid: false }
    const text = validateColor(hexText, res)
    if (res.isValid)
        return text.toLowerCase()
    if (text.length === 4)
        return ("#" + text[1] + text[1] + text[2] + text[2] + text[3] + text[3]).toLowerCase()
    return ""
}

// The colour text of an HSL colour from the exact conversion, each channel rounded to the
// nearest of 0 to 255 with halves going up; the small allowance keeps a half that floating
// point puts a hair below it (0.5 - 0.4) a half.
function hslText(hue, saturation, lightness) {
    const q = lightness < 0.5 ? lightness * (1 + saturation)
                              : lightness + saturation - lightness * saturation
    const p = 2 * lightness - q
    const channel = t => {
        if (t < 0)
            t += 1
        if (t > 1)
            t -= 1
        if (t < 1 / 6)
            return p + (q - p) * 6 * t
        if (t < 1 / 2)
            return q
        if (t < 2 / 3)
            return p + (q - p) * (2 / 3 - t) * 6
        return p
    }
    const pair = value => {
        const text = Math.floor(value * 255 + 0.5 + 1e-9).toString(16)
        return text.length < 2 ? "0" + text : text
    }
    return "#" + pair(channel(hue + 1 / 3)) + pair(channel(hue)) + pair(channel(hue - 1 / 3))
}
