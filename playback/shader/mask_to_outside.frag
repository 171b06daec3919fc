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
layout(binding = 3) uniform sampler2D maskSource;

// The mask is white around a black shape; the incoming image grows inside the shape.
void main()
{
    float m = texture(maskSource, qt_TexCoord0).r;
    vec4 incoming = texture(masterSource, qt_TexCoord0);
    vec4 outgoing = texture(slaveSource, qt_TexCoord0);
    fragColor = incoming * step(m, 0.5) + outgoing * step(0.5, m);
}
