#pragma once

#include "formats/textures/TextureTestBytes.h"
#include "support/VehicleSetFixture.h"

// The vehicle set fixture with the checks the texture tests share.
class TextureFixture : public VehicleSetFixture {
protected:
    // Nothing was shown at all.
    void expectNothingShown() const
    {
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join(" | ").toStdString();
        EXPECT_TRUE(ui->questions.isEmpty());
        EXPECT_TRUE(ui->openRequests.empty());
        EXPECT_TRUE(ui->saveRequests.empty());
    }
};
