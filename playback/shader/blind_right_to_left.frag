#version 440

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float progValue;
};

layout(binding = 1) uniform sampler2D masterSource;
layout(binding = 2) uniform sampler2D slaveSource;

// Ten bands, each wiped like the whole picture in a wipe.
void main()
{
    float c = mod(qt_TexCoord0.x, 0.1);
    float q = (1.0 - progValue) / 10.0;
    vec4 incoming = texture(masterSource, qt_TexCoord0);
    incoming.a *= 1.0 - smoothstep(c, c + 0.1, q);
    fragColor = texture(slaveSource, qt_TexCoord0) * step(c, q) + incoming * step(q, c);
}
