#pragma once

// The precision every fragment body of ours opens with: high where the GPU has it. A software renderer
// runs medium precision as 16-bit floats, which costs it more in conversions than it saves and puts
// texture taps up to half a texel off on a phone-sized picture.
#define RIMSHOT_FRAGMENT_PRECISION                                                                           \
    "#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n"
